#pragma once
// Reads a form description into a form: creates its components through the
// class registry, binds each to the form's published field of the same name,
// sets properties through each class's property table and binds events to
// the form's published methods.

#include <string_view>

#include "vcl/dfm_parse.h"

class TForm;

// Throws FormError naming the form, the line and the unknown or bad name.
// Refused, so that nothing fails later:
// - integers outside these ranges: Left, Top, Width, Height -32767..32767;
//   Font.Height -1000..1000 but not 0; TextHeight, ItemHeight and
//   DefaultRowHeight 1..1000; ColCount, RowCount 1..1000; FixedCols,
//   FixedRows 0..999; TabOrder and ItemIndex -1..32767; ModalResult
//   0..32767; Font.Charset 0..255; a colour 32 bits;
// - a NUL in a string, a string that is not UTF-8; a font name that holds
//   a quote, backslash, semicolon, brace or control character;
// - what no backend shows: a BorderStyle but bsSizeable and bsDialog, a
//   Color but clBtnFace, a Font.Color but clWindowText, ScrollBars but
//   ssNone, grid Options but the lines and goRowSelect (with it also
//   goDrawFocusSelected and goRangeSelect), FixedRows above 1, an
//   ItemHeight other than the font's height;
// - a published field of the form that the description creates no object for.
void ReadForm(TForm& form, std::string_view description);
