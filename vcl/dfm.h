#pragma once
// Reads a form description into a form: creates its components through the
// class registry, binds each to the form's published field of the same name,
// sets properties through each class's property table and binds events to
// the form's published methods.

#include <string_view>

#include "vcl/dfm_parse.h"

class TForm;

// Throws FormError naming the form, the line and the unknown or bad name.
void ReadForm(TForm& form, std::string_view description);
