#pragma once
// A ten-switch DIP block showing a DMX start address as a fixture's address switches set it,
// one switch per bit, beside a 9-bit / 10-bit label that picks the encoding: in 9-bit encoding
// the switches hold the address less one.

#include "base/dmxbank.h"

#include <QWidget>

class CDipSwitchCtrl : public QWidget
{
    Q_OBJECT

public:
    static constexpr unsigned short MaxAddress = CDmxBank::ChannelCount;

    explicit CDipSwitchCtrl(QWidget* parent = nullptr);

    // An address above 512 is ignored.
    void SetAddress(unsigned short address);
    unsigned short Address() const { return m_address; }
    // The value the switches show.
    unsigned short ShownValue() const;

    // Set by a press on the label too.
    bool NineBit() const { return m_nineBit; }
    // Repaints.
    void SetNineBit(bool nineBit);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    unsigned short m_address = 0;
    bool m_nineBit = false;
};
