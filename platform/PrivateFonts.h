#pragma once
// The console's own fonts from libs/ in the program folder, loaded for this
// process only.

#include <QString>
#include <QStringList>
#include <array>

namespace PrivateFonts {

inline constexpr std::array<const char*, 2> fontFileNames = {"NanumGothic.ttf", "NanumGothicBold.ttf"};

// The console's font: the default column widths were made for it.
inline constexpr const char* consoleFontFamily = "NanumGothic";
inline constexpr int consoleFontPointSize = 8;

// Loads one font file for this process; the families it holds, empty when it
// could not be loaded.
QStringList func_AddPrivateFont(const QString& path);

// Loads the fonts of fontFileNames from programFolder + "libs/", each on its
// own (a missing or damaged file is passed over). The number loaded.
int proc_LoadPrivateFonts(const QString& programFolder);
int proc_LoadPrivateFonts();  // from the program folder

// Makes the console's font the application's font; once at start, after the
// fonts are loaded. Without a GUI application it does nothing.
void proc_SetConsoleFont();

}  // namespace PrivateFonts
