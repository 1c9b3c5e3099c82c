#pragma once
// The whole class library, as a unit of the program includes it.

#include "vcl/classes.h"
#include "vcl/dfm.h"
#include "vcl/controls.h"
#include "vcl/dialogs.h"
#include "vcl/forms.h"
#include "vcl/grids.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"
