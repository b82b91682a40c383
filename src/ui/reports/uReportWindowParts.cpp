/*
 * Builds the pieces the report windows have in common: a row for choosing an identity, a row with
 * print and save buttons, and the loading of PDF bytes into a page view. The widgets are handed
 * back unconnected, so each window adds its own handlers. The PDF bytes and their buffer belong to
 * the caller and must outlive the loaded document.
 */
#include "uReportWindowParts.h"

#include "uCompanyDetails.h"
#include "uPdfPagesView.h"

#include <QBuffer>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QToolButton>

TIdentityPanel MakeIdentityPanel(QWidget *Parent) {
  TIdentityPanel p;
  p.Panel = new QWidget(Parent);
  p.Panel->setObjectName(QStringLiteral("pnlOptions"));
  auto *options = new QHBoxLayout(p.Panel);
  options->setContentsMargins(2, 2, 2, 2);
  options->addWidget(new QLabel(QStringLiteral("Identity"), p.Panel));
  p.List = new QComboBox(p.Panel);
  p.List->setObjectName(QStringLiteral("CompanyDetailsArrayCB"));
  p.List->setMaxVisibleItems(20);
  p.List->setMinimumWidth(260);
  options->addWidget(p.List);
  p.Edit = new QToolButton(p.Panel);
  p.Edit->setObjectName(QStringLiteral("sbEditIdentities"));
  p.Edit->setText(QStringLiteral("..."));
  p.Edit->setToolTip(QStringLiteral("Edit Identities"));
  options->addWidget(p.Edit);
  options->addStretch(1);
  return p;
}

void FillIdentityList(QComboBox &List) {
  // Read before clear(), which resets it. The empty entry takes index 0, so set n stands at index
  // n; with nothing selected the index is -1 and becomes 0.
  const int selected = List.currentIndex();
  List.clear();
  List.addItem(QString());
  for (int n = 1; n <= CompanyDetailsSetCount; ++n)
    List.addItem(CompanyDetailsArray()[n].CompanyName);
  List.setCurrentIndex(selected >= 0 && selected < List.count() ? selected : 0);
}

void ShowPdfInView(TPdfPagesView &View, QPdfDocument &Document, std::unique_ptr<QBuffer> &Buffer,
                   QByteArray &Bytes, const QByteArray &Pdf) {
  // The order matters: the document reads the buffer and the buffer reads Bytes, so they are
  // released from the reader down before Bytes is replaced.
  Document.close();
  Buffer.reset();
  Bytes = Pdf;
  if (!Bytes.isEmpty()) {
    Buffer = std::make_unique<QBuffer>(&Bytes);
    Buffer->open(QIODevice::ReadOnly);
    Document.load(Buffer.get());
  }
  View.Refresh();
}

TPrintSaveButtons AddPrintSaveToolbar(QWidget *Parent, QBoxLayout &Layout, const char *PrintName,
                                      const char *SaveName) {
  auto *tools = new QHBoxLayout;
  const auto button = [&](const char *name, const QString &text) {
    auto *b = new QToolButton(Parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(text);
    tools->addWidget(b);
    return b;
  };
  TPrintSaveButtons buttons;
  buttons.Print = button(PrintName, QStringLiteral("Print"));
  buttons.Save = button(SaveName, QStringLiteral("Save PDF"));
  tools->addStretch(1);
  Layout.addLayout(tools);
  return buttons;
}
