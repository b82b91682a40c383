/*
 * Builds three fixed help windows of the U-value part: a drawn picture of thermal bridge types and
 * two pages of explanatory text. Each constructor stacks its content in a vertical layout and ends
 * with a button row from AddButtons, which ties the buttons to the dialog's accept and reject. The
 * text pages pass their HelpLines through AddLines, one label per entry. The dialogs take no
 * input, so a caller gets nothing back beyond the dialog result.
 */
#include "uUvalueHelpDialogs.h"

#include "uContainment.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Plan views of a 1D bridge (studs across the layer) and a 2D bridge (mortar joints round
// blocks), marked with the widths the layer editor asks for.
QPixmap BridgeTypesPicture() {
  QPixmap pix(480, 250);
  pix.fill(Qt::white);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f = p.font();
  f.setPointSize(9);
  p.setFont(f);
  const QColor insulation(255, 236, 140);
  const QColor bridge(170, 110, 60);

  p.drawText(QRect(10, 5, 220, 20), Qt::AlignCenter,
             QStringLiteral("1 dimensional (eg timber studs)"));
  // Insulation 60 wide plus bridge 10 wide repeats every 70, so three repeats fill the 210-wide
  // outline exactly. The second pair, for example, has insulation from 90 to 150 and its bridge
  // from 150 to 160.
  for (int i = 0; i < 3; ++i) {
    p.fillRect(20 + i * 70, 40, 60, 150, insulation);
    p.fillRect(80 + i * 70, 40, 10, 150, bridge);
  }
  p.drawRect(20, 40, 210, 150);
  p.drawText(QRect(20, 195, 60, 20), Qt::AlignCenter, QStringLiteral("X2"));
  // The label box is wider than the bridge but shares its centre: 70 to 100 is centred on 85, the
  // middle of the first bridge at 80 to 90.
  p.drawText(QRect(70, 195, 30, 20), Qt::AlignCenter, QStringLiteral("X1"));

  p.drawText(QRect(250, 5, 220, 20), Qt::AlignCenter,
             QStringLiteral("2 dimensional (eg mortar joints)"));
  // The whole area is filled as bridge first and the blocks are painted over it, so the joints are
  // whatever stays uncovered: 10 between blocks and 10 between rows. The middle row is shifted by
  // 20 to stagger the joints. The outline comes last so that the fills do not cover it.
  p.fillRect(260, 40, 210, 150, bridge);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      p.fillRect(260 + c * 70 + (r % 2) * 20, 40 + r * 50, 60, 40, insulation);
  p.drawRect(260, 40, 210, 150);
  p.drawText(QRect(260, 195, 60, 20), Qt::AlignCenter, QStringLiteral("X2"));
  p.drawText(QRect(310, 195, 30, 20), Qt::AlignCenter, QStringLiteral("X1"));
  p.drawText(QRect(440, 215, 30, 20), Qt::AlignCenter, QStringLiteral("Y"));
  return pix;
}

// The box belongs to dlg through its parent, so callers may ignore the returned pointer; it is
// there for connecting further signals.
QDialogButtonBox *AddButtons(QDialog *dlg, QVBoxLayout *layout,
                             QDialogButtonBox::StandardButtons b) {
  auto *buttons = new QDialogButtonBox(b, dlg);
  ConnectContained(buttons, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
  layout->addWidget(buttons);
  return buttons;
}

void AddLines(QDialog *dlg, QVBoxLayout *layout, const QStringList &lines) {
  for (const QString &line : lines) {
    auto *label = new QLabel(line, dlg);
    // Lets a long entry break within the dialog instead of forcing the window as wide as the
    // sentence.
    label->setWordWrap(true);
    layout->addWidget(label);
  }
}

} // namespace

TThermalBridgeDlg::TThermalBridgeDlg(QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Thermal Bridge Types"));
  auto *main = new QVBoxLayout(this);
  PictureImage = new QLabel(this);
  PictureImage->setPixmap(BridgeTypesPicture());
  PictureImage->setAlignment(Qt::AlignCenter);
  // Stretch 1 gives spare height to the picture, which stays centred, and leaves the buttons at
  // the bottom.
  main->addWidget(PictureImage, 1);
  // Close has the reject role, so the dialog ends as Rejected; close() on a visible dialog goes
  // through reject() as well.
  auto *buttons = AddButtons(this, main, QDialogButtonBox::Close);
  ConnectContained(buttons, &QDialogButtonBox::clicked, this, &QDialog::close);
}

QStringList TMechFastersHelpDlg::HelpLines() {
  // Adjacent literals join into one entry and only a comma starts a new label, so a dropped comma
  // would merge two lines. The order matters too: the "- " entries belong under the sentence that
  // introduces them.
  return {
      QStringLiteral("This procedure does not apply when both ends of the fastener are in "
                     "contact with metal sheets"),
      QStringLiteral("No correction shall be applied in the following cases:"),
      QStringLiteral("- wall ties across an empty cavity;"),
      QStringLiteral("- wall ties between a masonry leaf and timber studs;"),
      QStringLiteral("- when the thermal conductivity of the fastener, or part of it, is less "
                     "than 1 W/mK."),
      QStringLiteral("Enter zero for all values in these cases."),
      QStringLiteral("Alpha applies to BS 6946 prior to 2007 and is 6 for wall ties between "
                     "masonry leaves and 5 for roof fixings. Post 2007, alpha is 0.8."),
      QStringLiteral("Typically thermal conductivities are 17 W/mK for stainless steel and 50 "
                     "W/mK for galvanized wall ties."),
  };
}

TMechFastersHelpDlg::TMechFastersHelpDlg(QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Correction for mechanical fasteners"));
  auto *main = new QVBoxLayout(this);
  AddLines(this, main, HelpLines());
  AddButtons(this, main, QDialogButtonBox::Ok);
  setMinimumWidth(520);
}

QStringList TGapHelpDlg::HelpLines() {
  // The superscript in "m²" is part of the literal, so the source must be read in its own encoding
  // for it to show correctly.
  return {
      QStringLiteral("Level 0: insulation installed so that there is no air circulation on the "
                     "warm side of the insulation and no gaps penetrating the entire insulation "
                     "layer: delta U\" = 0."),
      QStringLiteral("Level 1: no air circulation on the warm side of the insulation, but gaps "
                     "may penetrate the insulation layer: delta U\" = 0.01 W/m²K."),
      QStringLiteral("Level 2: air circulation IS possible on the warm side of the insulation, "
                     "and gaps may penetrate the insulation layer: delta U\" = 0.04 W/m²K."),
  };
}

TGapHelpDlg::TGapHelpDlg(QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Air Gap Correction"));
  auto *main = new QVBoxLayout(this);
  AddLines(this, main, HelpLines());
  // Ok and Cancel differ only in the dialog result, accepted or rejected.
  AddButtons(this, main, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  setMinimumWidth(520);
}
