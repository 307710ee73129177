/*
 * Checks label printing, the on-screen preview and the storage of label templates, all built from
 * the same sample template and four fields. Printing is captured in memory and compared with a
 * reference file, so no printer is needed. The storage test works on one template through
 * successive saves, and its later counts depend on the earlier ones.
 */
#include "Etiquetas.h"
#include "AdminTesteComum.h"
#include "BancoTeste.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using namespace ortaga::admin;

// Only the number of columns varies between tests. The preview positions and the reference file
// depend on the other values, so changing one means updating both.
Etiqueta modelo(int colunas) {
    Etiqueta e;
    e.codigo = 1;
    e.descricao = QStringLiteral("GONDOLA");
    e.largura = 33;
    e.altura = 22;
    e.esquerda = 2;
    e.topo = 1;
    e.colunas = colunas;
    e.barraAltura = 8;
    e.barraLargura = 0.75;
    e.barraFina = 0.25;
    e.porta = QStringLiteral("127.0.0.1:9100");
    e.modelo = QStringLiteral("etqZPLI");
    e.dpi = QStringLiteral("dpi203");
    e.backfeed = QStringLiteral("bfOn");
    return e;
}

// The leading 0 marks a field not yet stored; saving gives it a code. Four fields leave room for
// one more under the limit of five.
std::vector<CampoEtiqueta> campos() {
    return {{0, QStringLiteral("CÓDIGO"), 2, 1, 0, 6},
            {0, QStringLiteral("DESCRIÇÃO"), 2, 4, 0, 20},
            {0, QStringLiteral("CÓDIGO DE BARRA"), 2, 8, 0, 13},
            {0, QStringLiteral("PREÇO"), 20, 4, 0, 10}};
}

// The test print of a three-across template in ZPL equals the golden file; a copy count that is not a
// number prints one copy.
TEST(EtiquetaTeste, ImpressaoZplIgualAoArquivoDeReferencia) {
    etiqueta::OrtaETQ impressora;
    QString porta;
    QByteArray enviado;
    // Takes the place of the real sending. The captures are references, so a later print
    // overwrites the port and bytes of the one before.
    impressora.enviar = [&](const QString& p, const QByteArray& c) {
        porta = p;
        enviado = c;
    };
    imprimirTeste(impressora, modelo(3), campos(), QStringLiteral("abc"));
    EXPECT_EQ(porta, QStringLiteral("127.0.0.1:9100"));
    EXPECT_FALSE(impressora.Ativo());
    const QString referencia = QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/etiqueta-teste.zpl");
    // With the variable set, the file is rewritten from this very output and the comparison below
    // passes by itself. The inner block closes the file before it is read back.
    if (qEnvironmentVariableIsSet("ORTAGA_GRAVAR_REFERENCIAS")) { // regenerate, then review the diff
        QFile f(referencia);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(enviado);
    }
    const QByteArray esperado = ler(referencia);
    // Keeps a missing or empty reference from being compared as if it were a valid one.
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_EQ(enviado.toStdString(), esperado.toStdString());
    EXPECT_TRUE(enviado.contains("^PQ1\n"));
    // Copies are left to the printer through ^PQ, so three copies of a one-column label still
    // contain a single barcode command.
    imprimirTeste(impressora, modelo(1), campos(), QStringLiteral("3"));
    EXPECT_TRUE(enviado.contains("^PQ3\n"));
    EXPECT_EQ(enviado.count("^BE"), 1);

    Etiqueta semModelo = modelo(1);
    semModelo.modelo = QStringLiteral("etqNenhum");
    EXPECT_THROW(imprimirTeste(impressora, semModelo, campos(), QStringLiteral("1")), Erro);
}

TEST(EtiquetaPreview, PaineisPorColunasEPosicoes) {
    EXPECT_TRUE(montarPreview(modelo(4), campos()).empty()) << "COLUNAS 4 não mostra etiqueta";
    EXPECT_EQ(montarPreview(modelo(0), campos()).size(), 1u);
    const auto p = montarPreview(modelo(3), campos());
    ASSERT_EQ(p.size(), 3u);
    // The panel starts at the left and top margins, 2 and 1, and 99 is three times the label width
    // of 33. A further panel starts one margin after the previous one ends: 2 + 99 + 2 = 103, then
    // 103 + 99 + 2 = 204.
    EXPECT_EQ(p[0].area, QRect(2, 1, 99, 22));
    EXPECT_EQ(p[1].area.left(), 2 + 2 + 99);
    EXPECT_EQ(p[2].area.left(), 2 + p[1].area.left() + 99);
    EXPECT_TRUE(p[0].barraVisivel);
    EXPECT_EQ(p[0].barra, QRect(10, 40, 30, 40));
    EXPECT_EQ(p[1].textos[1].texto, QStringLiteral("MELANCIA"));
    EXPECT_EQ(p[1].textos[1].posicao, QPoint(10, 20));
    // There are four fields, so index 4 has none behind it. The first panel still shows its sample
    // text there; the others hide it.
    EXPECT_FALSE(p[1].textos[4].visivel) << "amostra sem campo nos painéis 2 e 3";
    EXPECT_TRUE(p[0].textos[4].visivel);
}

class EtiquetasTest : public BancoDadosTest {};

TEST_F(EtiquetasTest, GravaModeloECamposNoMaximoCincoEExcluiOsRetirados) {
    Etiquetas s(conexao());
    Etiqueta e = s.nova();
    EXPECT_EQ(e.colunas, 0);
    const Etiqueta m = modelo(2);
    // Assigning the sample replaces the whole object, including its code of 1, so the code given
    // by nova() is kept and put back.
    const int codigo = e.codigo;
    e = m;
    e.codigo = codigo;
    auto gravados = s.gravar(e, campos());
    ASSERT_EQ(gravados.size(), 4u);
    EXPECT_GT(gravados[0].codigo, 0);
    const auto lida = s.ler(codigo);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->largura, 33);
    EXPECT_EQ(lida->barraFina, 0.25);
    EXPECT_EQ(lida->modelo, QStringLiteral("etqZPLI"));
    EXPECT_EQ(s.campos(codigo).size(), 4u);
    EXPECT_FALSE(escalar(QStringLiteral("SELECT CAMPO FROM ETIQUETA_CAMPOS WHERE CODIGO = :C"),
                         {{QStringLiteral(":C"), gravados[1].codigo}})
                     .toString()
                     .isEmpty());

    // The list passed to gravar is the complete set: a stored field missing from it is deleted,
    // which leaves three.
    gravados.erase(gravados.begin() + 1);
    s.gravar(e, gravados);
    EXPECT_EQ(s.campos(codigo).size(), 3u);

    // Six fields exceed the limit. The three stored ones must survive, so the count has to be
    // refused before anything is deleted or written.
    auto seis = campos();
    seis.insert(seis.end(),
                {{0, QStringLiteral("GRUPO"), 1, 1, 1, 1}, {0, QStringLiteral("UNIDADE"), 1, 1, 1, 1}});
    EXPECT_THROW(s.gravar(e, seis), Erro);
    EXPECT_EQ(s.campos(codigo).size(), 3u) << "recusado sem tocar nos campos";
    // The repeated saves updated the same template instead of adding new ones.
    EXPECT_EQ(s.lista().size(), 1u);
}

} // namespace
} // namespace ortaga::test
