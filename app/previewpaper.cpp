#include "app/previewpaper.h"

#include "options/patchprint.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

CPreviewPaper::CPreviewPaper(QPrintPreviewDialog& preview)
{
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &CPreviewPaper::OnPaintRequested);
    // The print dialog is Qt's own, made when the preview's Print button is first pressed: only
    // the application sees its windows open.
    qApp->installEventFilter(this);
}

bool CPreviewPaper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        // The properties are the one dialog of the print dialog's own; its boxes say no more.
        if (qobject_cast<QDialog*>(window) && !qobject_cast<QMessageBox*>(window)
            && qobject_cast<QPrintDialog*>(window->parentWidget()))
            m_chosenInDialog = true;
    }
    return QObject::eventFilter(watched, event);
}

void CPreviewPaper::OnPaintRequested(QPrinter* printer)
{
    if (PaintsPreview(*printer))
        m_shown = printer->pageLayout();
    else if (m_shown.isValid() && !m_chosenInDialog
        && !printer->pageLayout().isEquivalentTo(m_shown))
        printer->setPageLayout(m_shown);
}
