/*
 * Builds a small dialog on the stack from the offer, runs it until the user closes it, and returns
 * the action picked. A file offer shows its name with save and open buttons; a text offer shows
 * its subject and a read-only preview with copy, save and e-mail buttons. Nothing is carried out
 * here: the caller acts on the returned value.
 */
#include "platform/share_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace crumbwise {

ShareAction askWithShareDialog(const ShareOffer& offer) {
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("Share"));
  dialog.setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(&dialog);

  auto* title = new QLabel(&dialog);
  title->setTextFormat(Qt::PlainText);  // subject and file name are user text
  title->setWordWrap(true);
  title->setText(offer.isFile ? offer.fileName : offer.subject);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title);

  if (!offer.isFile) {
    auto* preview = new QPlainTextEdit(&dialog);
    preview->setReadOnly(true);
    preview->setPlainText(offer.text);
    preview->setMinimumSize(420, 220);
    layout->addWidget(preview);
  }

  // Cancel is the starting value, so closing the dialog by the Cancel button, Escape or the window
  // frame needs no code of its own.
  ShareAction chosen = ShareAction::Cancel;
  auto* buttons = new QDialogButtonBox(&dialog);
  auto offerButton = [&](const QString& label, ShareAction action) {
    QPushButton* b = buttons->addButton(label, QDialogButtonBox::ActionRole);
    // The dialog and the choice are captured by reference, which holds because exec() returns
    // before either goes out of scope. The action is captured by value, since the parameter is
    // gone by the time of the click. Buttons with ActionRole do not close a dialog themselves,
    // hence accept().
    QObject::connect(b, &QPushButton::clicked, &dialog, [&chosen, &dialog, action] {
      chosen = action;
      dialog.accept();
    });
  };
  if (offer.isFile) {
    offerButton(QStringLiteral("Save to file\u2026"), ShareAction::SaveToFile);
    offerButton(QStringLiteral("Open"), ShareAction::Open);
  } else {
    offerButton(QStringLiteral("Copy to clipboard"), ShareAction::CopyToClipboard);
    offerButton(QStringLiteral("Save to file\u2026"), ShareAction::SaveToFile);
    offerButton(QStringLiteral("Send by e-mail"), ShareAction::SendByEmail);
  }
  buttons->addButton(QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);

  // Keep the dialog above the Qt Quick window it was opened from.
  dialog.winId();
  // The native window has to exist by now, as windowHandle() would otherwise be null before the
  // dialog is first shown.
  if (QWindow* handle = dialog.windowHandle()) handle->setTransientParent(QGuiApplication::focusWindow());

  dialog.exec();
  return chosen;
}

}  // namespace crumbwise
