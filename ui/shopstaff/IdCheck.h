#pragma once
// The id check of the shop and rider windows: the id rule first, then the
// server's answer for the kind. The edit's Tag becomes 1 only for a free id;
// a taken id, a refusal or no answer leave 0.

#include <QString>

class AlertWindow;
class QLineEdit;

// `ruleTitle` heads the alert of an id that breaks the rule.
void proc_CheckIdDuplicated(const QString& kind, QLineEdit* idEdit, AlertWindow* alert, AlertWindow* errAlert,
                            const QString& ruleTitle);
