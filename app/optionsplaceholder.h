#pragma once
// Stands in for the options dialog until it is built: only its stay-on-top check box, which
// the main window reads once the dialog is accepted.

#include "app/mainseams.h"

#include <QDialog>

class QCheckBox;

class COptionsPlaceholder : public QDialog, public COptionsDialog
{
    Q_OBJECT

public:
    COptionsPlaceholder(bool stayOnTop, const QPalette& palette, QWidget* parent);

    int Exec() override;
    void ApplyGeneral() override { }
    void ApplyLive() override { }
    void ApplyMidi() override { }
    bool StayOnTop() const override;

private:
    QCheckBox* m_stayOnTop; // owned through the layout
};
