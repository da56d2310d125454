#pragma once
// The image list of the order desk's grids, addressed from cell markup as
// <img src="idx:N">. Image 93 marks another company's order or rider: a
// small blue badge with "공" (shared). The other indices are empty.
//
//   grid->setImages(func_GridImages());  // cells then name <img src="idx:93">

#include <QList>
#include <QPixmap>

inline constexpr int otherCompanyImage = 93;

// Built once, on the main thread (it paints pixmaps).
const QList<QPixmap>& func_GridImages();
