/*
 * Keeps one process-wide list of open forms behind a mutex. A TFormRegistration adds its form when
 * constructed and removes it when destroyed, and lookups walk the list from the front, so the
 * earliest listed match wins. The mutex guards the list only: the pointers handed out are bare and
 * last no longer than their forms.
 */
#include "widgets/FormRegistry.h"

#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <algorithm>
#include <vector>

namespace {

struct Entry {
  QWidget* form;
  const void* key;
  QString className;
};

QMutex g_lock;
std::vector<Entry> g_forms;

// The caller must hold g_lock, and the iterator is good only until the list next changes.
auto findEntry(const QWidget* form) {
  return std::find_if(g_forms.begin(), g_forms.end(), [form](const Entry& e) { return e.form == form; });
}

}  // namespace

namespace FormRegistry {

void proc_AddForm(QWidget* form, const void* key, const QString& className) {
  if (!form) return;
  // Set only for a new entry, so listing a form again does not stack a second connection to
  // destroyed.
  bool added = false;
  {
    QMutexLocker locker(&g_lock);
    auto it = findEntry(form);
    if (it != g_forms.end()) {
      it->key = key;
      it->className = className;
    } else {
      g_forms.push_back({form, key, className});
      added = true;
    }
  }
  // A form deleted without leaving (no registration member) leaves here.
  if (added) QObject::connect(form, &QObject::destroyed, [form] { proc_RemoveForm(form); });
}

// Compares the address without touching the form, so it can run from destroyed, when the QWidget
// part is already gone. A form may be removed twice, by its registration and by that signal; the
// second call finds nothing.
void proc_RemoveForm(QWidget* form) {
  QMutexLocker locker(&g_lock);
  auto it = findEntry(form);
  if (it != g_forms.end()) g_forms.erase(it);
}

QList<QWidget*> func_Forms() {
  QMutexLocker locker(&g_lock);
  QList<QWidget*> forms;
  forms.reserve(static_cast<qsizetype>(g_forms.size()));
  for (const Entry& e : g_forms) forms.append(e.form);
  return forms;
}

QString func_ClassNameOf(const QWidget* form) {
  QMutexLocker locker(&g_lock);
  auto it = findEntry(form);
  return it != g_forms.end() ? it->className : QString();
}

QWidget* func_Find(const void* key) {
  QMutexLocker locker(&g_lock);
  for (const Entry& e : g_forms)
    if (e.key == key) return e.form;
  return nullptr;
}

}  // namespace FormRegistry

TFormRegistration::TFormRegistration(QWidget* form, const void* key, const QString& className) : m_form(form) {
  FormRegistry::proc_AddForm(form, key, className);
}

TFormRegistration::~TFormRegistration() { FormRegistry::proc_RemoveForm(m_form); }

