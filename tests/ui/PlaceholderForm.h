#pragma once
// A stand-in for a window a test opens through the factory but does not look
// at: it carries the real class name in the form registry, its caption, its
// Tag, and one hidden edit per field its opener sets, named after the field,
// so openers, docking hosts and pickers work against it unchanged. It is a
// dialog, so an opener may show it modally; docked, it is a plain child.
//
//   proc_RegisterPlaceholder(func_FormKind<TShopCreateF>(), QStringLiteral("ShopCreateF"), QString(),
//                            {"edt_no", "edt_companyNo"});  // then the list's command opens it

#include <QLineEdit>
#include <QStringList>
#include <QDialog>

#include "ui/common/ports/WindowFactory.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class TPlaceholderForm : public QDialog, public TTaggedForm<TPlaceholderForm> {
  Q_OBJECT

 public:
  // objectName `formName`, window title `caption`, the hidden edits `fields`.
  TPlaceholderForm(QWidget* owner, const TFormKind& kind, const QString& formName, const QString& caption,
                   const QStringList& fields);

  // The hidden edit of a field; nullptr for a name it was not given.
  QLineEdit* field(const QString& name) const;

 private:
  TFormRegistration m_registration;
};

// Registers a plain placeholder of the class (no push hook) in the window
// factory.
void proc_RegisterPlaceholder(const TFormKind& kind, const QString& formName, const QString& caption,
                              const QStringList& fields = {});
