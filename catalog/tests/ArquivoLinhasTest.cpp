/*
 * Feeds byte arrays and files to the line reader and checks the text, number, line-break flag and
 * refusal message of the lines it returns. The ler helpers drain a reader into a list, and resumo
 * flattens that list into one string, so a whole file is compared at once. A refused line stays in
 * the sequence with its reason, while a file that is too big or missing raises Erro when the
 * reader is built. The last test covers the formatting of excerpts and sizes.
 */
#include "ArquivoLinhas.h"
#include "Erro.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ortaga;

namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// A file of at most 1 MB with lines of at most 100 characters; tests that need longer lines pass
// their own limits.
constexpr LimitesArquivo Limites{1024 * 1024, 100};

struct Lida {
    QString texto;
    int numero;
    bool terminada;
    QString recusa;
};

// Reads from the reader's current position until proxima returns false, so a partly read reader
// yields only what is left. The fields are copied because the same l is refilled on each turn.
QList<Lida> ler(ArquivoLinhas& a) {
    QList<Lida> r;
    LinhaArquivo l;
    while (a.proxima(l))
        r << Lida{l.texto, l.numero, l.terminada, l.recusa};
    return r;
}

QList<Lida> ler(const QByteArray& bytes, CodificacaoArquivo c = CodificacaoArquivo::MarcaOuWindows1252,
                LimitesArquivo limites = Limites) {
    ArquivoLinhas a(bytes, c, limites);
    return ler(a);
}

// Gives "2:A?Z [reason]" for a refused line and "4(sem quebra):d" for one without a final break.
// Text and reason go in through a single arg call, so a "%4" inside the text is not taken for a
// placeholder.
QString resumo(const QList<Lida>& linhas) {
    QStringList r;
    for (const Lida& l : linhas)
        r << QStringLiteral("%1%2:%3%4")
                 .arg(l.numero)
                 .arg(l.terminada ? QString() : QStringLiteral("(sem quebra)"))
                 .arg(l.texto, l.recusa.isEmpty() ? QString() : QStringLiteral(" [") + l.recusa + ']');
    return r.join(QStringLiteral(" | "));
}

// Line breaks, code pages and refused characters, each case a file.
TEST(ArquivoLinhas, LinhasCodificacoesERecusas) {
    using C = CodificacaoArquivo;
    // These 65535 bytes make a following CR the last byte of a 64 KB block and its LF the first of
    // the next; the pair must still count as one break.
    const QByteArray bloco(64 * 1024 - 1, 'x'); // a CR LF or a character cut by the block's end
    const struct {
        const char* nome;
        // The UTF-16 case passes its length, 2 bytes of mark + 4 characters of 2 = 10, because a
        // plain literal would end at its first zero byte.
        QByteArray bytes;
        C codificacao;
        // Null, which is not the same as empty, marks the case whose 65535 blank lines are too
        // many to spell out.
        QString esperado;
    } casos[] = {
        {"quebras CR LF, LF e CR", "a\r\nb\nc\rd", C::MarcaOuWindows1252,
         "1:a | 2:b | 3:c | 4(sem quebra):d"},
        {"linhas vazias no meio", "a\n\nb\n", C::MarcaOuWindows1252, "1:a | 2: | 3:b"},
        {"Windows-1252",
         "A\xC7\xDA"
         "CAR \x80 \x96\r\n",
         C::MarcaOuWindows1252, u("1:AÇÚCAR € –")},
        {"byte sem caractere no Windows-1252", "ok\r\nA\x81Z\r\n", C::MarcaOuWindows1252,
         u("1:ok | 2:A?Z [O byte 0x81 não é um caractere do Windows-1252]")},
        {"caractere de controle", "A\x01Z\tT\n", C::MarcaOuWindows1252,
         u("1:A\x01Z\tT [Caractere de controle 0x01]")},
        {"UTF-8 pela marca",
         "\xEF\xBB\xBF"
         "\xC3\x87"
         "A\n",
         C::MarcaOuWindows1252, u("1:ÇA")},
        {"UTF-8 inválido depois da marca",
         "\xEF\xBB\xBF"
         "A\xC3(\n",
         C::MarcaOuWindows1252, u("1:A\uFFFD( [Texto inválido em UTF-8]")},
        {"UTF-16 pela marca",
         QByteArray("\xFF\xFE"
                    "A\0\xE7\0\n\0B\0",
                    10),
         C::MarcaOuWindows1252, u("1:Aç | 2(sem quebra):B")},
        {"UTF-8 sem marca nas tabelas",
         "\xC3\x87"
         "A\n",
         C::Utf8OuWindows1252, u("1:ÇA")},
        {"Windows-1252 nas tabelas",
         "\xC7"
         "A \x96\n",
         C::Utf8OuWindows1252, u("1:ÇA –")},
        {"CR LF partido entre dois blocos", bloco + "\r\ny\n", C::MarcaOuWindows1252,
         QStringLiteral("1: [Linha com mais de 100 caracteres, o limite por linha] | 2:y")},
        {"UTF-8 partido entre dois blocos", "\xEF\xBB\xBF" + QByteArray(64 * 1024 - 1, '\n') + "\xC3\x87\n",
         C::MarcaOuWindows1252, QString()},
    };
    for (const auto& c : casos) {
        const QList<Lida> linhas = ler(c.bytes, c.codificacao);
        // value() gives a blank entry when the list is empty, so a reader that returns nothing
        // fails the comparison without an invalid index.
        if (c.esperado.isNull()) // only the last line is looked at
            EXPECT_EQ(linhas.value(linhas.size() - 1).texto, u("Ç")) << c.nome;
        else
            EXPECT_EQ(resumo(linhas), c.esperado) << c.nome;
    }
}

// A line over the limit is skipped to its end, not kept; a file over the limit is refused before reading.
TEST(ArquivoLinhas, LimitesPorLinhaEPorArquivo) {
    const QByteArray longa = QByteArray(5 * 1024 * 1024, 'A');
    ArquivoLinhas a("um\n" + longa + "\ndois\n", CodificacaoArquivo::MarcaOuWindows1252,
                    {16 * 1024 * 1024, 10000});
    // The total is known before the first proxima, counts the oversized line, and does not use up
    // the lines read next.
    EXPECT_EQ(a.totalLinhas(), 3);
    const QList<Lida> linhas = ler(a);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[1].texto, QString());
    EXPECT_EQ(linhas[1].recusa, u("Linha com mais de 10.000 caracteres, o limite por linha"));
    EXPECT_EQ(linhas[2].texto, "dois");
    EXPECT_EQ(linhas[2].numero, 3);

    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("grande.csv");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte over the 2 MB limit, set by size alone with no content written.
    ASSERT_TRUE(f.resize(2 * 1024 * 1024 + 1));
    f.close();
    try {
        ArquivoLinhas grande(caminho, CodificacaoArquivo::Utf8OuWindows1252, {2 * 1024 * 1024, 10000});
        FAIL() << "arquivo acima do limite aberto";
    } catch (const Erro& e) {
        // The extra byte disappears in the rounding, so both sizes read 2 MB.
        EXPECT_EQ(e.mensagem(), u("O arquivo \"grande.csv\" tem 2 MB; o limite para importar é 2 MB."));
    }
    EXPECT_THROW(ArquivoLinhas(pasta.filePath("nao.csv"), CodificacaoArquivo::Utf8OuWindows1252, Limites),
                 Erro);
}

TEST(ArquivoLinhas, LinhasDevolvidasVoltamAntesDasOutras) {
    ArquivoLinhas a(QByteArray("1\n2\n3\n4\n"), CodificacaoArquivo::MarcaOuWindows1252, Limites);
    LinhaArquivo l, m, n;
    ASSERT_TRUE(a.proxima(l));
    ASSERT_TRUE(a.proxima(m));
    ASSERT_TRUE(a.proxima(n));
    a.devolver({m, n});
    EXPECT_EQ(resumo(ler(a)), "2:2 | 3:3 | 4:4");
}

TEST(ArquivoLinhas, TrechosEtamanhosLegiveis) {
    // Control characters, U+0085 included, become "?", while a tab becomes a space.
    EXPECT_EQ(trechoLegivel(u("ab\x01\u0085c\td")), "ab??c d");
    // Cut after 5 characters, with the full length added in dotted thousands.
    EXPECT_EQ(trechoLegivel(QString(200000, 'x'), 5), u("xxxxx… (200.000 caracteres)"));
    EXPECT_EQ(tamanhoLegivel(20 * 1024 * 1024), "20 MB");
    // 1536 / 1024 = 1.5, written with a decimal comma.
    EXPECT_EQ(tamanhoLegivel(1536), "1,5 KB");
    EXPECT_EQ(tamanhoLegivel(10), "10 bytes");
}

} // namespace
