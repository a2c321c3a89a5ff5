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

    CHalfColorList* List() const { return m_list; }
    CHalfColorSelect* Select() const { return m_select; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CHalfColorList* m_list; // child widget
    CHalfColorSelect* m_select; // child widget
};

class CHalfColorAutoCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit CHalfColorAutoCtrl(QWidget* parent = nullptr);

    CHalfColorAutoList* List() const { return m_list; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CHalfColorAutoList* m_list; // child widget
};
