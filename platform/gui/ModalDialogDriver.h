#pragma once
// Who runs a modal dialog once it is shown: the toolkit's event loop (the default), or a test's
// driver that acts as the user.

class CDialog;

class IModalDialogDriver {
public:
    virtual ~IModalDialogDriver() = default;
    // Returns once the dialog has ended (or the driver has failed it).
    virtual void Drive(CDialog& dialog) = 0;
};

class ModalDialogDriver {
public:
    // Installs `driver` (not owned; null brings back the event loop); returns the one replaced.
    static IModalDialogDriver* Install(IModalDialogDriver* driver);
    // Null when the event loop runs modal dialogs.
    static IModalDialogDriver* Current();
};
