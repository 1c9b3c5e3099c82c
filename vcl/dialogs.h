#pragma once
// The message dialog, built at run time from our own controls so that it is
// the same on every backend.

#include <set>
#include <string>

enum TMsgDlgType { mtCustom };  // no icon; the caption is the application title
enum TMsgDlgBtn { mbOK };
using TMsgDlgButtons = std::set<TMsgDlgBtn>;

// Shows `Msg` in a modal dialog with one "OK" button (both default and
// cancel), centred on the screen; returns the modal result.
int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx);
