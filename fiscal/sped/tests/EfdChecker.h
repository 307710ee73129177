#pragma once

#include <QByteArray>
#include <QStringList>

// Structural check of an EFD ICMS/IPI file as the tax authority's validator reads it: line shape, block
// order and frames, X990 line counts, the 9900 census, 9990/9999 totals and the field count of each register
// for the file's layout version and period. Returns the problems found (empty when the file is sound).
QStringList verificaArquivoEfd(const QByteArray& bytes);
