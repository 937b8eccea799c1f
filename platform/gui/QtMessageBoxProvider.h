#pragma once
// Message boxes as the toolkit's modal dialogs, titled with the application's name.

#include "platform/gui/MessageBoxProvider.h"

class QtMessageBoxProvider : public IMessageBoxProvider {
public:
    int Show(const char* text, UINT type) override;
};
