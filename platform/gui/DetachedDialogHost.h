#pragma once
// The body of the helper program that shows a detached dialog (see DetachedDialog.h). It reads
// the template from standard input and shows the dialog until standard input closes.
// With "--describe" it shows the dialog briefly, offers it Escape and Enter as a user would,
// prints what is on screen (window, controls, animation) to standard output and ends.

int RunDetachedDialogHost(int argc, char** argv);
