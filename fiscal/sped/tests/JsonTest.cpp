// The light JSON reader of the tax-file tools: what it takes reads as QJsonDocument reads it, what it
// refuses is left to QJsonDocument, and the list of documents is found where it is.
#include "GeracaoEmLotes.h"
#include "OrtaSPEDJson.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace json = ortaga::fiscal::sped::json;

namespace {

// Every member of the object, read by both, must agree.
void confereComQt(const QByteArray& texto) {
    SCOPED_TRACE(texto.toStdString());
    json::Documento doc;
    ASSERT_TRUE(doc.le(texto));
    QJsonParseError pe{};
    const QJsonObject qt = QJsonDocument::fromJson(texto, &pe).object();
    ASSERT_EQ(pe.error, QJsonParseError::NoError);
    const json::Valor raiz = doc.raiz();
    for (const QString& chave : qt.keys()) {
        SCOPED_TRACE(chave.toStdString());
        const QByteArray nome = chave.toLatin1();
        const json::Valor v = raiz.value(QLatin1StringView(nome));
        const QJsonValue q = qt.value(chave);
        EXPECT_EQ(v.isString(), q.isString());
        EXPECT_EQ(v.isDouble(), q.isDouble());
        EXPECT_EQ(v.isNull(), q.isNull());
        EXPECT_EQ(v.isBool(), q.isBool());
        EXPECT_EQ(v.isObject(), q.isObject());
        EXPECT_EQ(v.isArray(), q.isArray());
        EXPECT_EQ(v.toString(), q.toString());
        EXPECT_EQ(v.toBool(), q.toBool());
        if (q.isDouble()) {
            EXPECT_EQ(v.numero().toVariant().toString(), q.toVariant().toString());
            EXPECT_EQ(v.numero().toInteger(), q.toInteger());
            EXPECT_EQ(v.numero().toInt(), q.toInt());
        }
    }
}

TEST(LeitorJson, LeValoresComoOQt) {
    const QByteArray casos[] = {
        R"({"a": "texto", "b": "", "c": "Caf\u00e9 p\u00e3o", "d": "A\"1\\\/\b\f\n\r\t"})",
        "{\"utf8\": \"Feij\xC3\xA3o \xE2\x82\xAC \xF0\x9F\x98\x80\", \"par\": \"\\ud83d\\ude00\", "
        "\"meia\": \"x\\ud800y\", \"nulo\": \"a\\u0000b\"}",
        R"({"i": 10, "neg": -7, "zero": -0, "grande": 9223372036854775807, "maior": 9223372036854775808,
            "r": 2.5, "e": 1E2, "e2": 2.545e2, "pequeno": 1e-3, "fr": 3.750, "int": 7.0})",
        R"({"t": true, "f": false, "n": null, "o": {"x": [1, {"y": []}]}, "l": [1, "2", null], "vazio": {}})",
        R"({"SER": "1", "SER": "2", "SER": "3"})",
        "  \r\n\t{\"espacos\" \t:\n \"ok\" }  \n",
    };
    for (const QByteArray& t : casos)
        confereComQt(t);
}

// Names given twice count once, the last one, also in objects too large to check on parsing.
TEST(LeitorJson, NomeRepetidoValeOUltimo) {
    QByteArray grande = "{";
    for (int i = 0; i < 40; ++i)
        grande += QByteArray("\"c") + QByteArray::number(i) + "\": " + QByteArray::number(i) + ", ";
    grande += "\"c3\": \"fim\"}";
    confereComQt(grande);
    json::Documento doc;
    ASSERT_TRUE(doc.le(grande));
    EXPECT_EQ(doc.raiz().value(QLatin1StringView("c3")).toString(), QStringLiteral("fim"));
    // Names asked for out of order still find their member.
    EXPECT_EQ(doc.raiz().value(QLatin1StringView("c39")).numero().toInt(), 39);
    EXPECT_EQ(doc.raiz().value(QLatin1StringView("c0")).numero().toInt(), 0);
    EXPECT_TRUE(doc.raiz().value(QLatin1StringView("c40")).isUndefined());
    EXPECT_TRUE(doc.raiz().contains(QLatin1StringView("c12")));
}

TEST(LeitorJson, ListasEElementosQueNaoSaoObjetos) {
    json::Documento doc;
    ASSERT_TRUE(doc.le(R"({"l": [7, {"a": "x"}, [], "t"], "o": {"a": 1}})"));
    QStringList vistos;
    for (const json::Valor v : doc.raiz().value(QLatin1StringView("l")))
        vistos << (v.isObject() ? v.value(QLatin1StringView("a")).toString() : QStringLiteral("-"));
    EXPECT_EQ(vistos, (QStringList{"-", "x", "-", "-"}));
    // Iterating something that is not a list, or a member of something that is not an object: nothing.
    int n = 0;
    for (const json::Valor v : doc.raiz().value(QLatin1StringView("o"))) {
        (void)v;
        ++n;
    }
    for (const json::Valor v : doc.raiz().value(QLatin1StringView("falta"))) {
        (void)v;
        ++n;
    }
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(doc.raiz().value(QLatin1StringView("l")).value(QLatin1StringView("a")).isUndefined());
}

// What the reader refuses goes to QJsonDocument: nothing it takes may be read differently.
TEST(LeitorJson, RecusaOQueNaoEJsonSimples) {
    const QByteArray casos[] = {
        "\xEF\xBB\xBF{\"a\": 1}",                    // byte order mark
        "{\"a\": \"x\ty\"}",                         // raw control character
        "{\"a\": 1.}",                               // a point without digits
        "{\"a\": 01}",                               // zero in front
        "{\"a\": -}",                                // sign alone
        "{\"a\": 1e400}",                            // beyond a double
        "{\"a\": 1} x",                              // text after the value
        "{\"a\": \"sem fim}",                        // unterminated text
        "{\"a\": [1, 2}",                            // brackets that do not match
        "{\"a\": \"\xC0\xAF\"}",                     // overlong UTF-8
        "{\"a\": \"\xED\xA0\x80\"}",                 // a surrogate written in UTF-8
        "{\"a\": \"\xF5\x80\x80\x80\"}",             // beyond U+10FFFF
        "{\"a\": \"\\x\"}",                          // unknown escape
        "{\"a\": \"\\u12G4\"}",                      // bad hex digits
        "{\"\\u0061\": 1}",                          // escaped name
        "{\"a\": tru}",                              // broken literal
        "",                                          // nothing at all
        QByteArray(300, '[') + QByteArray(300, ']'), // nesting beyond the reader's
    };
    for (const QByteArray& t : casos) {
        json::Documento doc;
        EXPECT_FALSE(doc.le(t)) << t.toStdString();
        EXPECT_TRUE(doc.raiz().isUndefined());
    }
    // QJsonDocument's own compact text of such input is read, escaped names as written.
    json::Documento doc;
    EXPECT_TRUE(doc.le("{\"a\\\"b\": 1}", true));
    EXPECT_EQ(doc.raiz().value(QLatin1StringView("a\\\"b")).numero().toInt(), 1);
}

TEST(LeitorJson, NumeroDeTextoAscii) {
    json::Documento doc;
    ASSERT_TRUE(doc.le(R"({"a": " 12.50 ", "b": "-0,25", "c": "dez", "d": 12.5, "e": "1\u0032",
                          "f": "1234567890123456789"})"));
    const json::Valor r = doc.raiz();
    const auto a = json::numeroAscii(r.value(QLatin1StringView("a")));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->raw, 1250);
    EXPECT_EQ(a->casas, 2);
    ASSERT_TRUE(json::numeroAscii(r.value(QLatin1StringView("b"))));
    EXPECT_EQ(json::numeroAscii(r.value(QLatin1StringView("b")))->raw, -25);
    // Not a number, not a text, an escaped text, too many digits: the caller's general path.
    for (const char* k : {"c", "d", "e", "f", "falta"})
        EXPECT_FALSE(json::numeroAscii(r.value(QLatin1StringView(k)))) << k;
}

TEST(LeitorJson, AchaAListaDeDocumentos) {
    const QByteArray t =
        R"({"a": "[x]", "documentos": [ {"n": "]"} , 7, [1, [2]] ], "b": {"documentos": 1}})";
    const auto lista = json::achaLista(t, "documentos");
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->elementos.size(), 3u);
    EXPECT_EQ(t.mid(lista->elementos[0].first, lista->elementos[0].second), R"({"n": "]"})");
    EXPECT_EQ(t.mid(lista->elementos[1].first, lista->elementos[1].second), "7");
    EXPECT_EQ(t.mid(lista->elementos[2].first, lista->elementos[2].second), "[1, [2]]");
    EXPECT_EQ(json::semElementos(t, *lista), R"({"a": "[x]", "documentos": [], "b": {"documentos": 1}})");

    // Read in parts, the elements come in order after the rest of the object.
    QStringList ordem;
    EXPECT_TRUE(json::leEmPartes(
        t, "documentos", false,
        [&](const json::Valor& raiz) {
            ordem << raiz.value(QLatin1StringView("a")).toString();
            return true;
        },
        [&](const json::Valor& e, qsizetype) { ordem << QString::number(e.isObject()); }));
    EXPECT_EQ(ordem, (QStringList{"[x]", "1", "0", "0"}));

    for (const QByteArray& ruim :
         {QByteArray(R"({"documentos": [1], "documentos": [2]})"), QByteArray(R"({"outros": [1]})"),
          QByteArray(R"({"documentos": {}})"), QByteArray(R"({"documentos": [1, 2)"), QByteArray(R"([1])")})
        EXPECT_FALSE(json::achaLista(ruim, "documentos")) << ruim.toStdString();
    // A broken element is found when it is read.
    EXPECT_FALSE(json::leEmPartes(R"({"documentos": [{"a" "b"}]})", "documentos", false,
                                  [](const json::Valor&) { return true; },
                                  [](const json::Valor&, qsizetype) {}));
}

// Elements whose strings hold brackets, quotes and backslashes, the strings grown byte by byte so that each
// of them falls on every place of the blocks the walk reads at once (a block starting inside a string,
// with and without a backslash in it): the walk finds each element where it was put.
TEST(LeitorJson, AchaOsElementosComTextosDeQualquerFormaEmQualquerPosicao) {
    const QByteArray fixos[] = {
        R"({"a": "]}", "b": [1, {"c": "\"]"}], "d": "x\\"})",
        R"({"t": "\\\\\"}{", "u": {"v": [[], {}]}, "w": "\\"})",
        R"("texto com ] e } e \" e \\")",
        R"([{"x": "["}, "]", 3])",
        "12.5",
        R"({"longo": "0123456789012345678901234567890123456789012345678901234567890123456789]]]}}}\\\\\\"})",
    };
    for (int desvio = 0; desvio < 80; ++desvio) {
        SCOPED_TRACE(desvio);
        const QByteArray x(desvio, 'x'), y(79 - desvio, 'y'), w(desvio % 7, 'w');
        const QByteArray semBarra =
            R"({"s": ")" + x + R"(]}{[", "t": [")" + y + R"(]", {"u": "}"}], "v": 1})";
        const QByteArray comBarra =
            R"({"s": ")" + x + R"(\"]}", "t": "\\", "u": [")" + y + R"(]\\\"[", ")" + w + R"(]"]})";
        std::vector<QByteArray> elementos(std::begin(fixos), std::end(fixos));
        elementos.push_back(semBarra);
        elementos.push_back(comBarra);
        QByteArray t = R"({"pre": ")" + QByteArray(desvio, 'p') + R"(", "documentos": [)";
        std::vector<std::pair<qsizetype, qsizetype>> esperado;
        for (int volta = 0; volta < 3; ++volta)
            for (const QByteArray& e : elementos) {
                if (!esperado.empty())
                    t += QByteArray(", ") + QByteArray(volta % 2 ? desvio % 5 : 0, ' ');
                esperado.emplace_back(t.size(), e.size());
                t += e;
            }
        t += R"(], "pos": "]"})";
        const auto lista = json::achaLista(t, "documentos");
        ASSERT_TRUE(lista);
        EXPECT_EQ(lista->elementos, esperado);
        json::Documento d;
        for (const auto& [inicio, tamanho] : lista->elementos)
            EXPECT_TRUE(d.le(QByteArrayView(t).sliced(inicio, tamanho)));
        // A backslash outside a string is not an escape to the walk (the element is then refused when read).
        const QByteArray solta =
            R"({"documentos": [{"a": \"[", "b": 1}, 2], "b": )" + QByteArray(desvio + 1, '1') + "}";
        const auto outra = json::achaLista(solta, "documentos");
        ASSERT_TRUE(outra);
        ASSERT_EQ(outra->elementos.size(), 2u);
        EXPECT_EQ(solta.mid(outra->elementos[0].first, outra->elementos[0].second), R"({"a": \"[", "b": 1})");
        // An element never closed is no list at all.
        EXPECT_FALSE(json::achaLista(R"({"documentos": [{"a": ")" + QByteArray(desvio + 64, 'q') + R"(]}]})",
                                     "documentos"));
    }
}

// A long list is read ahead by a second thread: the caller still gets every element in order, stops after
// the elements before the first broken one, and an exception of the caller's goes through.
TEST(LeitorJson, ListaLongaChegaEmOrdemEParaNoPrimeiroElementoRuim) {
    constexpr int kElementos = 3000;
    auto texto = [](int ruim) {
        QByteArray t = R"({"documentos": [)";
        for (int i = 0; i < kElementos; ++i) {
            if (i)
                t += ",\n";
            t += i == ruim ? QByteArray(R"({"n": )") + QByteArray::number(i) + " \"sem vírgula\"}"
                           : QByteArray(R"({"n": )") + QByteArray::number(i) + R"(, "s": "doc )" +
                                 QByteArray::number(i) + R"("})";
        }
        return t + R"(], "fim": true})";
    };
    for (const int ruim : {-1, 0, 15, 16, 1000, 2047, kElementos - 1}) {
        SCOPED_TRACE(ruim);
        const QByteArray t = texto(ruim);
        std::vector<int> vistos;
        bool temFim = false;
        const bool lido = json::leEmPartes(
            t, "documentos", false,
            [&](const json::Valor& raiz) {
                temFim = raiz.value(QLatin1StringView("fim")).toBool();
                return true;
            },
            [&](const json::Valor& e, qsizetype fim) {
                const int n = static_cast<int>(e.value(QLatin1StringView("n")).numero().toInteger());
                EXPECT_EQ(e.value(QLatin1StringView("s")).toString(), QStringLiteral("doc %1").arg(n));
                EXPECT_EQ(t.at(fim - 1), '}');
                vistos.push_back(n);
            });
        EXPECT_TRUE(temFim);
        EXPECT_EQ(lido, ruim < 0);
        const int esperados = ruim < 0 ? kElementos : ruim;
        ASSERT_EQ(vistos.size(), static_cast<size_t>(esperados));
        for (int i = 0; i < esperados; ++i)
            ASSERT_EQ(vistos[static_cast<size_t>(i)], i);
    }

    // The caller's exception stops the reading at once.
    int chamados = 0;
    EXPECT_THROW(json::leEmPartes(
                     texto(-1), "documentos", false, [](const json::Valor&) { return true; },
                     [&](const json::Valor&, qsizetype) {
                         if (++chamados == 700)
                             throw std::runtime_error("parou");
                     }),
                 std::runtime_error);
    EXPECT_EQ(chamados, 700);
}

// The work on each element split between several helper threads and the caller: the caller gets every
// element in order, each in the slot it was prepared in and never prepared again before the caller had it;
// a broken element stops the list after the ones before it; an exception of the preparing threads reaches
// the caller in its element's turn, after every element before it.
TEST(LeitorJson, ListaPreparadaPorVariosAjudantesChegaEmOrdem) {
    constexpr int kElementos = 3000;
    auto texto = [](int ruim) {
        QByteArray t = R"({"documentos": [)";
        for (int i = 0; i < kElementos; ++i) {
            if (i)
                t += ",\n";
            t += i == ruim ? QByteArray(R"({"n": )") + QByteArray::number(i) + " \"sem vírgula\"}"
                           : QByteArray(R"({"n": )") + QByteArray::number(i) + "}";
        }
        return t + "]}";
    };
    struct Caso {
        int ajudantes, ruim, lanca;
    };
    const Caso casos[] = {{1, -1, -1},   {2, -1, -1},    {3, -1, -1},   {4, -1, -1}, {3, 0, -1},
                          {3, 17, -1},   {3, 2999, -1},  {4, 1500, -1}, {3, -1, 0},  {3, -1, 33},
                          {2, -1, 2999}, {3, 900, 1200}, {3, 1200, 900}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message()
                     << c.ajudantes << " ajudantes, ruim " << c.ruim << ", lança " << c.lanca);
        const QByteArray t = texto(c.ruim);
        std::vector<std::atomic<int>> vagas(json::Preparo::kVagas);
        for (auto& v : vagas)
            v = -1;
        std::atomic<int> reusadas = 0;
        std::vector<int> vistos;
        json::Preparo p;
        p.ajudantes = c.ajudantes;
        p.prepara = [&](std::size_t vaga, const json::Valor& e) {
            const int n = static_cast<int>(e.value(QLatin1StringView("n")).numero().toInteger());
            if (n == c.lanca)
                throw std::runtime_error("lançou");
            if (vagas[vaga].exchange(n) != -1)
                ++reusadas;
        };
        p.entrega = [&](std::size_t vaga, const json::Valor& e, qsizetype) {
            const int n = static_cast<int>(e.value(QLatin1StringView("n")).numero().toInteger());
            EXPECT_EQ(vagas[vaga].exchange(-1), n);
            vistos.push_back(n);
        };
        bool lancou = false, lido = false;
        try {
            lido = json::leEmPartes(
                t, "documentos", false, [](const json::Valor&) { return true; }, p);
        } catch (const std::runtime_error&) {
            lancou = true;
        }
        const bool quebraAntes = c.ruim >= 0 && (c.lanca < 0 || c.ruim < c.lanca);
        EXPECT_EQ(lancou, c.lanca >= 0 && !quebraAntes);
        EXPECT_EQ(lido, c.ruim < 0 && c.lanca < 0);
        EXPECT_EQ(reusadas, 0);
        const int esperados = quebraAntes ? c.ruim : c.lanca >= 0 ? c.lanca : kElementos;
        ASSERT_EQ(vistos.size(), static_cast<size_t>(esperados));
        for (int i = 0; i < esperados; ++i)
            ASSERT_EQ(vistos[static_cast<size_t>(i)], i);
    }
}

// Dates read from their bytes agree with QDate's reading of the text, and what QDate refuses is refused.
TEST(LeitorJson, DatasComoQDateLe) {
    const char* const datas[] = {"2024-01-05", "2024-02-29",  "2023-02-29",  "2024-02-30",       "2024-13-01",
                                 "2024-00-10", "2024-01-00",  "0000-01-01",  "0001-01-01",       "9999-12-31",
                                 "2024-1-05",  " 2024-01-05", "2024-01-05 ", "2024-01-05T10:00", "2024/01/05",
                                 "05/01/2024", "31/02/2024",  "2024-0a-05",  "+024-01-05",       "",
                                 "data"};
    for (const char* t : datas) {
        SCOPED_TRACE(t);
        const QByteArray texto = QByteArray(R"({"d": ")") + t + R"("})";
        json::Documento doc;
        ASSERT_TRUE(doc.le(texto));
        QDate esperada = QDate::fromString(QString::fromLatin1(t), Qt::ISODate);
        if (!esperada.isValid())
            esperada = QDate::fromString(QString::fromLatin1(t), QStringLiteral("dd/MM/yyyy"));
        if (esperada.isValid())
            EXPECT_EQ(json::data(doc.raiz(), "d"), esperada);
        else
            EXPECT_THROW(json::data(doc.raiz(), "d"), json::ErroEntrada);
    }
}

} // namespace
