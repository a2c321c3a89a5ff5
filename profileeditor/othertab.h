#pragma once
// The other-presets tab: the fixed catalogue on the Beam, Rotation, Prism, Colors and Other
// pages.

#include "profileeditor/presettab.h"

class COtherTab : public CPresetPagesTab
{
    Q_OBJECT
public:
    explicit COtherTab(QWidget* parent = nullptr);
};
