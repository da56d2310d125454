#pragma once
// The field cipher. Personal fields (telephone, mobile and account numbers,
// passwords, resident numbers, the remembered login id) travel and rest as
// Base64 of AES-CBC over their bytes in the Korean code page (CP949), with an
// all-zero IV and PKCS#7 padding. The agency server uses the same cipher and
// key, so this is a wire format.

#include <QString>

// Mode "E" enciphers, mode "D" deciphers, any other mode returns the text as
// it is. The result is trimmed (leading and trailing blanks and control
// characters). Never raises:
// - "D" returns a text shorter than 20 characters, or one that is not a cipher
//   text (no Base64, not whole blocks), unchanged;
// - "E" returns an empty text when it cannot encipher (no key configured), so
//   a clear field never leaves in place of a cipher text.
// The key is the setting field_cipher_key.
QString func_EncryptDecrypt(const QString& text, const QString& mode);
// The same with the key given (the stand-in server).
QString func_EncryptDecrypt(const QString& text, const QString& mode, const QString& key);
