#pragma once
// The half-colour list with its two-square selector, and the automatic half-colour list, each
// in a framed column of the colour tab.

#include <QWidget>

class CHalfColorList;
class CHalfColorAutoList;
class CHalfColorSelect;

class CHalfColorCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit CHalfColorCtrl(QWidget* parent = nullptr);

    CHalfColorList* list; // child widget
    CHalfColorSelect* select; // child widget

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CHalfColorAutoCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit CHalfColorAutoCtrl(QWidget* parent = nullptr);

    CHalfColorAutoList* list; // child widget

protected:
    void paintEvent(QPaintEvent* event) override;
};
