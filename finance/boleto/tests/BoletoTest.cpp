#include "BancosCobranca.h"

#include <QFile>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace ortaga;
using namespace ortaga::boleto;

namespace {

Cedente cedenteBB() {
    Cedente c;
    c.nome = QStringLiteral("Loja Ação Ltda");
    c.cnpjCpf = QStringLiteral("11.222.333/0001-81");
    c.codigoCedente = QStringLiteral("4567890");
    c.convenio = QStringLiteral("1234567");
    c.modalidade = QStringLiteral("019");
    c.agencia = QStringLiteral("1234");
    c.agenciaDigito = QStringLiteral("5");
    c.conta = QStringLiteral("98765");
    c.contaDigito = QStringLiteral("4");
    return c;
}

Titulo titulo(const QString& nossoNumero, const char* valor, const QDate& vencimento) {
    Titulo t;
    t.numeroDocumento = nossoNumero;
    t.nossoNumero = nossoNumero;
    t.valor = *Currency::parse(QString::fromLatin1(valor));
    t.vencimento = vencimento;
    t.dataDocumento = QDate(2026, 12, 1);
    t.carteira = QStringLiteral("17");
    t.especieDoc = QStringLiteral("DM");
    t.sacado.nome = QStringLiteral("José da Conceição\r\nFILHO");
    t.sacado.cnpjCpf = QStringLiteral("123.456.789-09");
    t.sacado.endereco = QStringLiteral("Rua das Flores");
    t.sacado.numero = QStringLiteral("10");
    t.sacado.bairro = QStringLiteral("Umarizal");
    t.sacado.cidade = QStringLiteral("Belém");
    t.sacado.uf = QStringLiteral("PA");
    t.sacado.cep = QStringLiteral("66.055-000");
    return t;
}

Remessa remessa(LayoutRemessa layout) {
    Remessa r;
    r.layout = layout;
    r.sequencia = 7;
    r.geracao = QDateTime(QDate(2026, 12, 17), QTime(10, 20, 30));
    r.cedente = cedenteBB();
    Titulo a = titulo(QStringLiteral("17123"), "150.00", QDate(2027, 1, 15));
    Titulo b = titulo(QStringLiteral("17124"), "1234.56", QDate(2027, 2, 15));
    b.sacado.nome = QStringLiteral("Comércio Norte S/A");
    b.sacado.cnpjCpf = QStringLiteral("11.444.777/0001-61");
    b.instrucao1 = QStringLiteral("50");
    r.titulos = {a, b};
    return r;
}

QByteArray golden(const char* nome) {
    QFile f(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/") + QLatin1String(nome));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

// The published example of the collection standard: its 43 digits give check digit 3 and this typed line.
TEST(CodigoBarras, ExemploPublicado) {
    const QString cb = QStringLiteral("00193373700000001000500940144816060680935031");
    EXPECT_EQ(digitoCodigoBarras(cb.left(4) + cb.mid(5)), 3);
    EXPECT_EQ(linhaDigitavel(cb), QStringLiteral("00190.50095 40144.816069 06809.350314 3 37370000000100"));
    EXPECT_THROW(linhaDigitavel(QStringLiteral("0019337370000000100050094014481606068093503")), ErroBoleto);
    EXPECT_THROW(linhaDigitavel(cb.left(43) + QLatin1Char('x')), ErroBoleto);
}

TEST(CodigoBarras, FatorDeVencimentoReiniciaEm2025) {
    const struct {
        QDate data;
        int fator;
    } casos[] = {
        {QDate(2000, 7, 3), 1000},   {QDate(2000, 7, 4), 1001},   {QDate(2025, 2, 21), 9999},
        {QDate(2025, 2, 22), 1000},  {QDate(2025, 2, 23), 1001},  {QDate(2026, 12, 17), 1663},
        {QDate(2049, 10, 13), 9999}, {QDate(2049, 10, 14), 1000},
    };
    for (const auto& c : casos)
        EXPECT_EQ(fatorVencimento(c.data), c.fator) << c.data.toString().toStdString();
    EXPECT_THROW(fatorVencimento(QDate()), ErroBoleto);
    EXPECT_THROW(fatorVencimento(QDate(1999, 1, 1)), ErroBoleto);
}

// Bank 001, wallet 17, agreement of 7 digits: the own number "17123" goes after the agreement in ten digits.
TEST(CodigoBarras, BancoDoBrasilConvenioSete) {
    BancoDoBrasil bb;
    const Titulo t = titulo(QStringLiteral("17123"), "100.00", QDate(2025, 2, 22));
    EXPECT_EQ(bb.campoLivre(cedenteBB(), t), QStringLiteral("0000001234567000001712317"));
    const QString cb = codigoBarras(bb, cedenteBB(), t);
    ASSERT_EQ(cb.size(), 44);
    EXPECT_EQ(cb.left(4), QStringLiteral("0019"));
    EXPECT_EQ(cb.mid(5, 4), QStringLiteral("1000"));
    EXPECT_EQ(cb.mid(9, 10), QStringLiteral("0000010000"));
    EXPECT_EQ(cb.mid(4, 1).toInt(), digitoCodigoBarras(cb.left(4) + cb.mid(5)));
    EXPECT_EQ(bb.nossoNumeroImpresso(cedenteBB(), t), QStringLiteral("12345670000017123"));
    EXPECT_EQ(bb.numeroComDigito(), QStringLiteral("001-9"));

    Cedente seis = cedenteBB();
    seis.convenio = QStringLiteral("123456");
    EXPECT_EQ(bb.campoLivre(seis, t), QStringLiteral("1234561712312340009876517"));
    Cedente tres = cedenteBB();
    tres.convenio = QStringLiteral("123");
    EXPECT_THROW(bb.campoLivre(tres, t), ErroBoleto);
    // A number the agreement's room cannot hold is refused, never cut.
    EXPECT_THROW(bb.campoLivre(seis, titulo(QStringLiteral("171234"), "1", QDate(2026, 1, 1))), ErroBoleto);
}

TEST(CodigoBarras, BradescoDigitoDoNossoNumero) {
    EXPECT_EQ(Bradesco::digitoNossoNumero(QStringLiteral("19"), QStringLiteral("00000000002")),
              QStringLiteral("8"));
    Bradesco b;
    Titulo t = titulo(QStringLiteral("123"), "10.00", QDate(2026, 12, 31));
    t.carteira = QStringLiteral("09");
    EXPECT_EQ(b.campoLivre(cedenteBB(), t), QStringLiteral("1234090000000012300987650"));
    EXPECT_EQ(b.numeroComDigito(), QStringLiteral("237-2"));
}

TEST(CodigoBarras, ValoresForaDoCampo) {
    BancoDoBrasil bb;
    EXPECT_THROW(codigoBarras(bb, cedenteBB(), titulo(QStringLiteral("1"), "-1.00", QDate(2026, 1, 1))),
                 ErroBoleto);
    EXPECT_THROW(
        codigoBarras(bb, cedenteBB(), titulo(QStringLiteral("1"), "100000000.00", QDate(2026, 1, 1))),
        ErroBoleto);
    EXPECT_NO_THROW(
        codigoBarras(bb, cedenteBB(), titulo(QStringLiteral("1"), "99999999.99", QDate(2026, 1, 1))));
}

TEST(Cobranca, TiposELayouts) {
    EXPECT_EQ(tiposCobranca().size(), 66);
    EXPECT_EQ(tiposCobranca().first(), QStringLiteral("cobNenhum"));
    EXPECT_EQ(tiposCobranca().last(), QStringLiteral("cobBancoAsaas"));
    EXPECT_EQ(bancoDoTipo(QStringLiteral("cobBancoDoBrasil"))->numero(), 1);
    EXPECT_EQ(bancoDoTipo(QStringLiteral("cobBradesco"))->numero(), 237);
    EXPECT_THROW(bancoDoTipo(QStringLiteral("cobItau")), ErroBoleto);
    EXPECT_THROW(bancoDoTipo(QString()), ErroBoleto);
    for (const char* s : {"CNAB 240", "", "cnab 400", "CNAB 400 ", "qualquer"})
        EXPECT_EQ(layoutDe(QString::fromLatin1(s)), LayoutRemessa::Cnab240) << s;
    EXPECT_EQ(layoutDe(QStringLiteral("CNAB 400")), LayoutRemessa::Cnab400);
}

TEST(Campos, TextoENumero) {
    EXPECT_EQ(textoCampo(QStringLiteral("Ação\r\nçé"), 8), QStringLiteral("ACAO  CE"));
    EXPECT_EQ(textoCampo(QStringLiteral("abc"), 5), QStringLiteral("ABC  "));
    EXPECT_EQ(textoCampo(QStringLiteral("abcdef"), 3), QStringLiteral("ABC"));
    EXPECT_EQ(numeroCampo(QStringLiteral("42"), 5, QStringLiteral("X")), QStringLiteral("00042"));
    EXPECT_EQ(numeroCampo(QStringLiteral("00042"), 2, QStringLiteral("X")), QStringLiteral("42"));
    try {
        numeroCampo(QStringLiteral("123456"), 5, QStringLiteral("Nosso Número"));
        FAIL();
    } catch (const ErroBoleto& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Nosso Número"))) << e.what();
    }
    EXPECT_THROW(numeroCampo(QStringLiteral("12a"), 5, QStringLiteral("X")), ErroBoleto);
    EXPECT_EQ(tipoInscricao(QStringLiteral("12345678909")), QLatin1Char('1'));
    EXPECT_EQ(tipoInscricao(QStringLiteral("11222333000181")), QLatin1Char('2'));
    EXPECT_THROW(tipoInscricao(QStringLiteral("123456789012")), ErroBoleto);
}

// The files compared byte for byte; then a few fields read back at their published columns.
TEST(Remessa, Cnab240BancoDoBrasilGolden) {
    const QByteArray arquivo = gerarRemessa(BancoDoBrasil(), remessa(LayoutRemessa::Cnab240));
    const QList<QByteArray> linhas = arquivo.split('\n');
    ASSERT_EQ(linhas.size(), 9); // header, lot header, P and Q twice, lot trailer, trailer, and the end
    for (qsizetype i = 0; i < 8; ++i)
        EXPECT_EQ(linhas[i].size(), 241) << i; // 240 and the CR
    const struct {
        int linha, de, ate;
        const char* esperado;
    } campos[] = {
        {0, 1, 8, "00100000"},
        {0, 19, 32, "11222333000181"},
        {0, 33, 52, "001234567001417019  "},
        {0, 158, 163, "000007"},
        {2, 14, 14, "P"},
        {2, 38, 57, "12345670000017123   "},
        {2, 78, 85, "15012027"},
        {2, 86, 100, "000000000015000"},
        {3, 14, 14, "Q"},
        {3, 19, 33, "000012345678909"},
        {3, 34, 73, "JOSE DA CONCEICAO  FILHO                "},
        {5, 19, 33, "011444777000161"},
        {6, 18, 23, "000006"},
        {6, 24, 29, "000002"},
        {6, 30, 46, "00000000000138456"},
        {7, 24, 29, "000008"},
    };
    for (const auto& c : campos)
        EXPECT_EQ(linhas[c.linha].mid(c.de - 1, c.ate - c.de + 1),
                  QByteArray(c.esperado).left(c.ate - c.de + 1))
            << c.linha << ":" << c.de;
    EXPECT_EQ(arquivo, golden("remessa-001-cnab240.rem"));
}

TEST(Remessa, Cnab400BradescoGolden) {
    Remessa r = remessa(LayoutRemessa::Cnab400);
    r.cedente.codigoCedente = QStringLiteral("4567890");
    for (Titulo& t : r.titulos)
        t.carteira = QStringLiteral("09");
    const QByteArray arquivo = gerarRemessa(Bradesco(), r);
    const QList<QByteArray> linhas = arquivo.split('\n');
    ASSERT_EQ(linhas.size(), 5);
    for (qsizetype i = 0; i < 4; ++i)
        EXPECT_EQ(linhas[i].size(), 401) << i;
    const struct {
        int linha, de, ate;
        const char* esperado;
    } campos[] = {
        {0, 1, 26, "01REMESSA01COBRANCA       "},
        {0, 111, 117, "0000007"},
        {0, 395, 400, "000001"},
        {1, 21, 37, "00090123400987654"},
        {1, 71, 82, "000000171231"},
        {1, 109, 110, "01"},
        {1, 127, 139, "0000000015000"},
        {1, 157, 160, "0000"},
        {1, 219, 234, "0100012345678909"},
        {2, 157, 158, "50"},
        {2, 219, 220, "02"},
        {3, 1, 1, "9"},
        {3, 395, 400, "000004"},
    };
    for (const auto& c : campos)
        EXPECT_EQ(linhas[c.linha].mid(c.de - 1, c.ate - c.de + 1), QByteArray(c.esperado))
            << c.linha << ":" << c.de;
    EXPECT_EQ(arquivo, golden("remessa-237-cnab400.rem"));
    EXPECT_THROW(gerarRemessa(BancoDoBrasil(), r), ErroBoleto); // no CNAB 400 for bank 001 here
}

TEST(Remessa, PagadorSemDocumentoValidoPara) {
    Remessa r = remessa(LayoutRemessa::Cnab240);
    r.titulos[1].sacado.cnpjCpf = QStringLiteral("123456789012");
    EXPECT_THROW(gerarRemessa(BancoDoBrasil(), r), ErroBoleto);
    r.titulos.clear();
    EXPECT_THROW(gerarRemessa(BancoDoBrasil(), r), ErroBoleto);
    EXPECT_EQ(nomeArquivoRemessa(remessa(LayoutRemessa::Cnab240)), QStringLiteral("CB1712000007.REM"));
}

// Writes the golden files again from the current output (run by hand with ORTAGA_GRAVAR_GOLDEN=1).
TEST(Remessa, GravarGolden) {
    if (qEnvironmentVariableIsEmpty("ORTAGA_GRAVAR_GOLDEN"))
        GTEST_SKIP();
    Remessa r = remessa(LayoutRemessa::Cnab400);
    r.cedente.codigoCedente = QStringLiteral("4567890");
    for (Titulo& t : r.titulos)
        t.carteira = QStringLiteral("09");
    for (const auto& [nome, dados] :
         {std::pair{"remessa-001-cnab240.rem",
                    gerarRemessa(BancoDoBrasil(), remessa(LayoutRemessa::Cnab240))},
          std::pair{"remessa-237-cnab400.rem", gerarRemessa(Bradesco(), r)}}) {
        QFile f(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/") + QLatin1String(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
}
