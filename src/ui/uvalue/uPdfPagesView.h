#pragma once
// A PDF shown page under page, each page fitted to the width of the view, scrolled vertically.
// The pages are rendered from the document when it is set and again when the width changes.

#include <QScrollArea>

class QPdfDocument;
class QPrinter;
class QVBoxLayout;

// Prints the document's pages in the printer's page range (all when none is set), each page
// on white and fitted to the printable page; returns the number of pages sent.
int PrintPdfDocument(QPdfDocument &Document, QPrinter &Printer);

class TPdfPagesView : public QScrollArea {
  Q_OBJECT

public:
  explicit TPdfPagesView(QWidget *Parent = nullptr);

  // Not owned; null shows nothing.
  void SetDocument(QPdfDocument *Document);
  QPdfDocument *Document() const { return FDocument; }
  // Renders the pages again (after the document has been loaded or closed).
  void Refresh();
  int ShownPages() const;

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  QPdfDocument *FDocument = nullptr;
  QWidget *FPages = nullptr;
  QVBoxLayout *FLayout = nullptr;
  int FRenderedWidth = 0;
};
