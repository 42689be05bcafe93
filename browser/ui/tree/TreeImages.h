#pragma once
// The pictures of the directory tree's image indexes 0 to 11 (see TreeNodeKind.h).

#include <QIcon>

#include <vector>

class QStyle;

std::vector<QIcon> DirectoryTreeImages(const QStyle* style);
