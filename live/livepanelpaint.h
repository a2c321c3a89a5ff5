#pragma once
// The look the live board's tool bar and colour panel share: light grey with a grey border.

class QWidget;

void PaintLivePanel(QWidget& panel);
