/*
 * Builds a dialog whose hidden edits are direct children named after the requested fields, so a
 * lookup by object name finds them and gives nullptr for other names. Registration hands the
 * factory a creator that captures its arguments by value, so it can run after the registering call
 * has returned, and each run makes a new dialog.
 */
#include "ui/PlaceholderForm.h"

#include <QLabel>
#include <QVBoxLayout>

TPlaceholderForm::TPlaceholderForm(QWidget* owner, const TFormKind& kind, const QString& formName,
                                   const QString& caption, const QStringList& fields)
    : QDialog(owner), m_registration(this, kind) {
  setObjectName(formName);
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Docked, the caption is what shows of the window.
  auto* title = new QLabel(caption, this);
  title->setObjectName(QStringLiteral("lb_placeholderCaption"));
  title->setAlignment(Qt::AlignCenter);
  title->setEnabled(false);
  title->setVisible(!caption.isEmpty());
  layout->addWidget(title);
  for (const QString& name : fields) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    // Hidden explicitly, because showing the dialog would otherwise show this child too.
    edit->setVisible(false);
    layout->addWidget(edit);
  }
  layout->addStretch(1);
}

QLineEdit* TPlaceholderForm::field(const QString& name) const {
  return findChild<QLineEdit*>(name, Qt::FindDirectChildrenOnly);
}

void proc_RegisterPlaceholder(const TFormKind& kind, const QString& formName, const QString& caption,
                              const QStringList& fields) {
  WindowFactory::proc_SetCreator(kind, [=](QWidget* owner) {
    return new TPlaceholderForm(owner, kind, formName, caption, fields);
  });
}
