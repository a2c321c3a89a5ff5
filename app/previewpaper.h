#pragma once
// Keeps the paper the print preview shows for the print made from it. The preview's Print
// button opens Qt's print dialog, which sets a printer queue to the queue's own paper whatever
// the preview's page setup chose (a PDF file keeps it). Unless the user opened the dialog's
// printer properties, where the paper is chosen, the print goes out on the page layout (paper,
// orientation, margins) the preview last drew.

#include <QObject>
#include <QPageLayout>

class QPrinter;
class QPrintPreviewDialog;

class CPreviewPaper : public QObject
{
public:
    // Watches the preview while the object lives. Made before anything else paints on the
    // preview's printer, so that it sees each painting first.
    explicit CPreviewPaper(QPrintPreviewDialog& preview);

protected:
    // Notes that a print dialog's printer properties were opened.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The preview's own drawing notes its page layout; a print gets it back.
    void OnPaintRequested(QPrinter* printer);

    QPageLayout m_shown; // as the preview last drew its pages
    bool m_chosenInDialog = false;
};
