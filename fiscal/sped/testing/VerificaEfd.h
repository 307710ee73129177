#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// Structural checks of an EFD text file as the tax authority's validator reads it, shared by the tests
// of the EFD writers. Each appends the problems it finds to `erros`.
namespace ortaga::fiscal::sped::efd::teste {

// The lines of a file: the register code and the fields of each (the code first).
struct LinhasEfd {
    QStringList regs;
    QList<QStringList> campos;
    int size() const { return static_cast<int>(regs.size()); }
};

// Splits the file into lines and checks their shape (|REG|...|, CR LF, no BOM); the first line must be
// 0000 and the last 9999.
LinhasEfd leLinhasEfd(const QByteArray& bytes, QStringList& erros);

// Blocks in the order `ordemBlocos` ("0CD19"), each framed by its opener X001 (except the blocks in
// `semAbertura`) and its closer X990 counting the block's lines; the 9900 census against the lines of
// every register; 9990 and 9999 against the lines of block 9 and of the file.
void verificaMolduraEfd(const LinhasEfd& linhas, const QString& ordemBlocos, QStringList& erros,
                        const QString& semAbertura = QString());

// The bytes of a file; empty when it cannot be read.
QByteArray lerArquivo(const QString& path);
// The lines of a file written with CR LF, without the line breaks.
QStringList linhasDe(const QByteArray& bytes);
// The lines of register `reg`.
QStringList comRegistro(const QStringList& linhas, const QString& reg);

// The file must match, byte for byte, the reference `nome` in the folder `pasta`. With
// ORTAGA_GRAVA_REFERENCIAS set the reference is written instead (after a deliberate change of the output).
void confereComReferencia(const QByteArray& obtido, const QString& pasta, const char* nome);

} // namespace ortaga::fiscal::sped::efd::teste
