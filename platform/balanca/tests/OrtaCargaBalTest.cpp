/*
 * These tests run TOrtaCargaBal::GerarArquivos in temporary folders and look at the files it
 * leaves there. The first compares the output of four models with kept copies through golden. The
 * second puts an old file in place, provokes each refusal and checks the messages and that the old
 * bytes survive.
 */
#include "OrtaCargaBal.h"
#include "Erro.h"
#include "Golden.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ortaga;
using namespace ortaga::balanca;

namespace {

// Fields not set here keep their defaults: department 1 and a shelf life counted in days, so
// `validade` reaches the file unconverted.
TOrtaCargaBalItem item(qint64 codigo, const char* descricao, const char* preco, TTipoVenda tipo,
                       int validade) {
    TOrtaCargaBalItem i;
    i.Codigo = codigo;
    i.Descricao = QString::fromUtf8(descricao);
    // The parse result is dereferenced at once, so `preco` must be a number that Currency::parse
    // accepts.
    i.ValorVenda = *Currency::parse(QLatin1String(preco));
    i.Tipo = tipo;
    i.Validade = validade;
    return i;
}

QByteArray golden(const char* nome, const QByteArray& atual) {
    return test::golden(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/golden/") + QLatin1String(nome), atual);
}

// A file that cannot be opened reads as empty, so a missing file shows up as a failed comparison
// in the caller.
QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each model's file against its kept copy: weighed and unit items, a long accented description cut (and
// split over Toledo's two lines), a price with cents, a layout line of CR LF.
TEST(OrtaCargaBal, ArquivosConferemComOsGuardados) {
    // MGV6 and MGV7 have no case of their own because they share the MGV5 layout.
    struct Caso {
        TModelo modelo;
        const char* arquivo;
        const char* guardado;
    } casos[] = {
        {TModelo::modFilizola, "CADTXT.TXT", "filizola-CADTXT.TXT"},
        {TModelo::modToledo, "TXITENS.TXT", "toledo-TXITENS.TXT"},
        {TModelo::modToledoMGV5, "ITENSMGV.TXT", "mgv5-ITENSMGV.TXT"},
        {TModelo::modToledoMGV5Ver1, "ITENSMGV.TXT", "mgv5ver1-ITENSMGV.TXT"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardado);
        // A new folder for each case lets the listing below prove that exactly one file was
        // written; two of the cases use the same file name.
        QTemporaryDir pasta;
        TOrtaCargaBal carga;
        carga.Modelo = c.modelo;
        // The second description has 43 characters: Filizola keeps 22, while Toledo splits it into
        // 25 and 18. Its price is 123450 cents, which fills Toledo's six digits and becomes
        // 0123450 in Filizola's seven.
        carga.Produtos = {
            item(12, "PÃO FRANCÊS", "12.9", TTipoVenda::tpvPeso, 2),
            item(345, "QUEIJO MUÇARELA FATIADO ESPECIAL DA CASA KG", "1234.5", TTipoVenda::tpvUnidade, 15)};
        QList<int> passos;
        carga.Progresso = [&](const QString&, int passo, int) { passos << passo; };
        carga.GerarArquivos(pasta.path());
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QLatin1String(c.arquivo)});
        const QByteArray bytes = ler(QDir(pasta.path()).filePath(QLatin1String(c.arquivo)));
        EXPECT_EQ(bytes, golden(c.guardado, bytes));
        EXPECT_EQ(bytes.count("\r\n"), 2);
        // The steps reported are 1, 2 and then a closing 2, so the last one equals the number of
        // products.
        EXPECT_EQ(passos.last(), 2);
    }
}

// A price or code too large for its field stops the load before the old file is touched; so do a missing
// folder and a model whose layout is not written, which names the models that are.
TEST(OrtaCargaBal, RecusasNaoTocamOArquivo) {
    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("CADTXT.TXT"));
    {
        // The block closes the file, so its bytes are on disk before the first load runs.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    TOrtaCargaBal carga;
    // 100000 is 10000000 cents, eight digits for a field of seven. Product 1 fits, so the refusal
    // comes after a line has already been built.
    carga.Produtos = {item(1, "A", "1", TTipoVenda::tpvPeso, 1),
                      item(2, "B", "100000", TTipoVenda::tpvPeso, 1)};
    try {
        carga.GerarArquivos(pasta.path());
        ADD_FAILURE() << "gerou";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O preço do produto 2 (B) não cabe no arquivo da balança."));
    }
    // Seven digits exceed the six of the code field.
    carga.Produtos = {item(1234567, "A", "1", TTipoVenda::tpvPeso, 1)};
    EXPECT_THROW(carga.GerarArquivos(pasta.path()), Erro);
    EXPECT_EQ(ler(caminho), QByteArray("anterior"));
    // The product is valid again, so the folder is the only cause left for the refusal.
    carga.Produtos = {item(1, "A", "1", TTipoVenda::tpvPeso, 1)};
    EXPECT_THROW(carga.GerarArquivos(QDir(pasta.path()).filePath(QStringLiteral("nao-existe"))), Erro);
    // The folder exists this time. The message lists the models that have a layout, in enum order.
    carga.Modelo = TModelo::modRamuza;
    try {
        carga.GerarArquivos(pasta.path());
        ADD_FAILURE() << "gerou";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("O arquivo de carga da balança Ramuza não é gerado pelo programa. "
                                 "Escolha um dos modelos: Filizola, Toledo, Toledo MGV5, Toledo "
                                 "MGV6, Toledo MGV7, Toledo MGV5Ver1."));
    }
    // One name for each TModelo value; the names are indexed by the enum, so the two must grow
    // together.
    EXPECT_EQ(TOrtaCargaBal::nomesModelos().size(), 11);
}

} // namespace
