#pragma once

#include <QByteArray>
#include <QStringList>

// Structural check of an EFD Contribuições file as the tax authority's validator reads it: line shape,
// blocks in order with their frames and counts, the 9900 census, the totals and the number of fields of
// each register written by this program. Returns the problems found (empty when the file is sound).
QStringList verificaArquivoEpc(const QByteArray& bytes);
