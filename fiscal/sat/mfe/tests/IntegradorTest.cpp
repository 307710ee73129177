/*
 * Sends requests through TOrtaIntegrador over two real temporary folders and checks the files,
 * return values, errors and log lines that result. One thread plays both sides: the client writes
 * a request into the input folder and pauses on the clock it was given, and that clock is a fake
 * which moves time forward, takes the request and drops a scripted answer into the output folder
 * before the pause returns. Time-outs of up to a minute therefore pass without real waiting. A
 * test shapes the exchange through the fake's fields and the client's hooks before it sends, then
 * reads back what both sides recorded.
 */
#include "OrtaIntegrador.h"

#include "xml/OrtaXmlDom.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace ortaga::fiscal::sat;

namespace {

// A file that can't be opened gives the same empty array as an empty file, so a test that compares
// against a data file must first check that something was read.
QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncation matters: one test overwrites a half-written answer with the complete one. ASSERT_TRUE
// needs a void function and on failure leaves just this helper, so the calling test runs on with
// the failure recorded.
void gravar(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    f.write(dados);
}

// QDir::System also lists links whose target is gone, so leftovers of that kind are not missed.
// Sorting is by name with case respected, which puts "Nfe..." ahead of "nfe..."; the expected
// lists depend on that order. A folder that does not exist gives an empty list.
QStringList arquivos(const QString& pasta) {
    return QDir(pasta).entryList(QDir::Files | QDir::System, QDir::Name);
}

// An answer of the Integrador for a session: its verdict code and what follows it inside the root.
QString resposta(int sessao, const QString& codigo, const QString& corpo) {
    // The two texts go in with one arg call, so a "%1" inside the body would stay as it is. With
    // 55, "AP" and an empty body the root holds the session 55 and the verdict AP, and nothing
    // after the verdict group.
    return QStringLiteral("<Integrador><Identificador><Valor>%1</Valor></Identificador>"
                          "<IntegradorResposta><Codigo>%2</Codigo><Valor>Arquivo processado</Valor>"
                          "</IntegradorResposta>%3</Integrador>")
        .arg(sessao)
        .arg(codigo, corpo);
}

// The session of a request file, read as the Integrador would.
int sessaoDaRequisicao(const QByteArray& xml) {
    // toInt gives 0 for text that is not a number, so an unreadable session shows up as 0 in the
    // comparisons.
    ortaga::fiscal::TOrtaXmlDocument doc;
    doc.loadFromXml(xml);
    return doc.root()
        .childByName(QStringLiteral("Identificador"))
        .childByName(QStringLiteral("Valor"))
        .content()
        .toInt();
}

// Plays the Integrador: at every pause of the client it looks at the input folder and, once its fake time
// has come, takes each request and writes the scripted answer into the output folder.
class IntegradorFalso : public TRelogioIntegrador {
public:
    // Both folders must end in a slash, because file names are appended to them directly.
    IntegradorFalso(QString entrada, QString saida)
        : m_entrada(std::move(entrada)), m_saida(std::move(saida)) {}

    // This fixed start appears in the expected file names as 20261217100000 and in the log as
    // 17/12/26 10:00:00:000; changing it breaks those expectations.
    QDateTime inicio = QDateTime(QDate(2026, 12, 17), QTime(10, 0, 0));
    // Must stay declared after the start time, since members are initialised in declaration order
    // and this one copies it.
    QDateTime agora = inicio;
    // Requests are taken from this many milliseconds on; negative: never.
    qint64 aceitarApos = 0;
    // The answer file's bytes for a request; empty: the request is taken and not answered.
    std::function<QByteArray(int sessao, const QByteArray& requisicao)> responder;
    QStringList vistos;          // request files seen, in order
    QList<QByteArray> recebidos; // requests taken
    int maximoSimultaneos = 0;   // most request files present at one look

    QDateTime Agora() override { return agora; }
    // Returns at once. Time moves before the folder is looked at, so a request due at 12000 ms is
    // taken in the very pause that reaches 12000, not in the next one.
    void Esperar(int ms) override {
        agora = agora.addMSecs(ms);
        agir();
    }
    // Counts from the fixed start over all sends of a test, so a test that times several sends
    // must set the clock back between them.
    qint64 decorrido() const { return inicio.msecsTo(agora); }

private:
    // What is present gets recorded before the check on the fake time, so requests that are
    // withdrawn without being taken still appear among the names seen.
    void agir() {
        const QStringList pedidos =
            QDir(m_entrada).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
        maximoSimultaneos = std::max<int>(maximoSimultaneos, int(pedidos.size()));
        for (const QString& p : pedidos)
            if (!vistos.contains(p))
                vistos << p;
        // Leaving here keeps the request file in place, which is how the client finds out that
        // nobody has taken it.
        if (aceitarApos < 0 || decorrido() < aceitarApos)
            return;
        for (const QString& p : pedidos) {
            const QString caminho = m_entrada + p;
            const QByteArray xml = ler(caminho);
            // The request is read first and removed before its answer is written, so by the time
            // an answer can be seen the input folder no longer holds the request.
            QFile::remove(caminho);
            recebidos << xml;
            if (!responder)
                continue;
            const QByteArray r = responder(sessaoDaRequisicao(xml), xml);
            // completeBaseName cuts just the last suffix: "x-20261217100000-55.xml" is answered in
            // "x-20261217100000-55-resp.xml". The client must find it by the session inside, as
            // other tests put files with unrelated names beside it.
            if (!r.isEmpty())
                gravar(m_saida + QFileInfo(p).completeBaseName() + QStringLiteral("-resp.xml"), r);
        }
    }

    QString m_entrada, m_saida;
};

// Gives each test its own folders, fake clock and client, already set up so that a plain send
// succeeds and returns "ok"; a test changes just what it is about.
class Integrador : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(raiz.isValid());
        for (const QString& p : {entrada, saida}) {
            // The mode is set explicitly because mkpath leaves it to the process umask, and the
            // client refuses folders that group or others can enter.
            ASSERT_TRUE(QDir().mkpath(p));
            ::chmod(QFile::encodeName(p).constData(), 0700);
        }
        cliente.SetPastaInput(entrada);
        cliente.SetPastaOutput(saida);
        // The client keeps using this object during every send, so it has to outlive the client.
        cliente.SetRelogio(&falso);
        // The flag is left untouched, so this hook collects lines without claiming them; setting
        // it to true would keep the line out of the log file.
        cliente.OnGravarLog = [this](const QString& linha, bool&) { log << linha; };
        cliente.NomeComponente = QStringLiteral("NFCE");
        // False leaves the method name as given; true would put an "H" in front of it.
        cliente.SetNomeMetodo(QStringLiteral("NfeStatusServico4"), false);
        responderCom(QStringLiteral("<Resposta><retorno>ok</retorno></Resposta>"));
    }

    // Every request is answered "AP" with this text after the verdict.
    void responderCom(const QString& corpo) {
        // The text is captured by value because the function runs later, during a send, when the
        // argument is gone.
        falso.responder = [corpo](int sessao, const QByteArray&) {
            return resposta(sessao, QStringLiteral("AP"), corpo).toUtf8();
        };
    }

    // The message of what `f` raised as E; empty when nothing was raised.
    template <class E, class F> QString falha(F f) {
        // An exception of an unrelated type is not caught and fails the test, so callers check the
        // class as well as the message. An exception with an empty message would look like no
        // exception at all.
        try {
            f();
        } catch (const E& e) {
            return e.mensagem();
        }
        return {};
    }

    // Declaration order carries meaning here: the paths are built from the temporary folder, the
    // fake from the paths, and the client is destroyed before the clock it points to. The
    // temporary folder goes last and takes the files with it.
    QTemporaryDir raiz;
    const QString entrada = raiz.path() + QStringLiteral("/Input/");
    const QString saida = raiz.path() + QStringLiteral("/Output/");
    IntegradorFalso falso{entrada, saida};
    TOrtaIntegrador cliente;
    QStringList log;
};

} // namespace

TEST_F(Integrador, RequestFileMatchesTheGoldenEnvelope) {
    // Pinning the session makes both the file name and the envelope repeatable; otherwise a drawn
    // number would end up in them.
    cliente.OnGetNumeroSessao = [](int& n) { n = 123456; };
    cliente.SetNomeMetodo(QStringLiteral("NfeStatusServico4"), true);
    cliente.SetParametro(QStringLiteral("versaoDados"), QStringLiteral("4.00"));
    cliente.SetParametro(QStringLiteral("cUF"), QStringLiteral("23"));
    cliente.SetParametro(QStringLiteral("dados"),
                         QStringLiteral("<![CDATA[<consStatServ versao=\"4.00\"><xServ>STATUS</xServ>"
                                        "</consStatServ>]]>"));
    // Outer blanks, a run of blanks, accents, markup characters and quotes share one value, so the
    // golden file fixes how each of them is written.
    cliente.SetParametro(QStringLiteral("observacao"), QStringLiteral("  Ação   <teste> & \"aspas\" "));
    cliente.SetParametro(QStringLiteral("vazio"), QString());
    cliente.Enviar(true);

    // The name is the prefixed method in lower case, the clock's date and time, and the session,
    // joined by hyphens.
    ASSERT_EQ(falso.vistos, QStringList{QStringLiteral("hnfestatusservico4-20261217100000-123456.xml")});
    ASSERT_EQ(falso.recebidos.size(), 1);
    const QByteArray esperado = ler(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/requisicao.xml"));
    // Without this check a missing data file would be compared as an empty request and give a
    // misleading failure.
    ASSERT_FALSE(esperado.isEmpty());
    // The data file may end in a line break that the request does not have, hence the trimming.
    EXPECT_EQ(falso.recebidos[0], esperado.trimmed()) << falso.recebidos[0].toStdString();
    EXPECT_EQ(cliente.NumeroSessao, 123456);
}

TEST_F(Integrador, AnswerIsSplitAtBarsKeepingEmptyFields) {
    // The text starts with a backslash and a quote, which must be dropped before the split, or the
    // first field would not be "123". The two bars in a row give an empty fifth field, so six
    // fields come out and later positions do not shift.
    responderCom(QStringLiteral("<Resposta><retorno>\\\"123|06000|0000|Emitido com sucesso||"
                                "QUJD</retorno></Resposta>"));
    const QString r = cliente.Enviar(true);
    EXPECT_EQ(r, QStringLiteral("123|06000|0000|Emitido com sucesso||QUJD"));
    EXPECT_EQ(cliente.Respostas,
              (QStringList{QStringLiteral("123"), QStringLiteral("06000"), QStringLiteral("0000"),
                           QStringLiteral("Emitido com sucesso"), QString(), QStringLiteral("QUJD")}));
    EXPECT_TRUE(cliente.UltimaResposta().startsWith(QLatin1String("<Integrador>")));
    EXPECT_EQ(cliente.ComandoIntegrador().IntegradorResposta().Codigo, QStringLiteral("AP"));
    EXPECT_EQ(cliente.ComandoIntegrador().IntegradorResposta().Identificador, cliente.NumeroSessao);
    EXPECT_FALSE(cliente.ErroTimeout());
    EXPECT_TRUE(arquivos(entrada).isEmpty()) << arquivos(entrada).join(' ').toStdString();
    EXPECT_TRUE(arquivos(saida).isEmpty()) << "the answer is deleted once read";
    // The fake takes the request at the first pause, so a longer time would mean that the client
    // goes on waiting after the answer is there.
    EXPECT_LT(falso.decorrido(), 1000);
}

TEST_F(Integrador, AnswerFilesAreReadByTheirMarkAndWithoutCaseInNames) {
    const auto utf16 = [](const QString& s, bool le) {
        // FF FE announces the low byte first and FE FF the high byte first. For "ç", U+00E7, the
        // pairs are E7 00 and 00 E7.
        QByteArray b = le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (const QChar c : s) {
            const char alto = char(c.unicode() >> 8), baixo = char(c.unicode() & 0xFF);
            b.append(le ? baixo : alto).append(le ? alto : baixo);
        }
        return b;
    };
    // Each case builds its bytes from the session it is given, because a new number is drawn for
    // each send and an answer with another session would not be accepted.
    const struct {
        const char* caso;
        std::function<QByteArray(int)> arquivo;
        QString esperado;
    } casos[] = {
        {"lower-case names",
         [](int s) {
             // There is no verdict group here, so this also shows that an answer without one is
             // accepted.
             return QStringLiteral("<integrador><identificador><valor>%1</valor></identificador><resposta>"
                                   "<RETORNO>a|b</RETORNO></resposta></integrador>")
                 .arg(s)
                 .toUtf8();
         },
         QStringLiteral("a|b")},
        {"entities decoded",
         [](int s) {
             return resposta(s, "AP",
                             QStringLiteral("<Resposta><retorno>a &amp; b|&lt;x&gt;</retorno></Resposta>"))
                 .toUtf8();
         },
         QStringLiteral("a & b|<x>")},
        {"UTF-8 mark",
         [](int s) {
             return QByteArray("\xEF\xBB\xBF") +
                    resposta(s, "AP", QStringLiteral("<Resposta><retorno>ação|1</retorno></Resposta>"))
                        .toUtf8();
         },
         QStringLiteral("ação|1")},
        {"UTF-16 little-endian mark",
         [utf16](int s) {
             return utf16(resposta(s, "AP", QStringLiteral("<Resposta><retorno>ação|2</retorno></Resposta>")),
                          true);
         },
         QStringLiteral("ação|2")},
        {"UTF-16 big-endian mark",
         [utf16](int s) {
             return utf16(resposta(s, "AP", QStringLiteral("<Resposta><retorno>ação|3</retorno></Resposta>")),
                          false);
         },
         QStringLiteral("ação|3")},
        {"no mark: Windows-1252",
         [](int s) {
             // Latin-1 has no euro sign, so a placeholder X is swapped for raw bytes after the
             // conversion. Byte 80 is the euro in Windows-1252 but a control character in Latin-1,
             // which tells the two readings apart.
             return resposta(s, "AP", QStringLiteral("<Resposta><retorno>X|4</retorno></Resposta>"))
                 .toLatin1()
                 .replace("X", "a\xE7\xE3o \x80");
         },
         QStringLiteral("ação €|4")},
        {"only Resposta",
         [](int s) { return resposta(s, "AP", QStringLiteral("<Resposta>1|2|3</Resposta>")).toUtf8(); },
         QStringLiteral("1|2|3")},
    };
    for (const auto& c : casos) {
        falso.responder = [&](int sessao, const QByteArray&) { return c.arquivo(sessao); };
        // Declared outside the macro, which has its own block. If the send throws, the text stays
        // empty, the comparison fails too, and the remaining cases still run.
        QString r;
        EXPECT_NO_THROW(r = cliente.Enviar(true)) << c.caso;
        EXPECT_EQ(r, c.esperado) << c.caso;
    }
    // Neither element: the whole answer is the method's answer.
    responderCom(QString());
    const QString inteira = cliente.Enviar(true);
    EXPECT_EQ(inteira, resposta(cliente.NumeroSessao, QStringLiteral("AP"), QString()));
    // The whole text has no bar in it, so the split gives one field.
    EXPECT_EQ(cliente.Respostas.size(), 1);
}

TEST_F(Integrador, RefusedRequestEEIsReturnedWhole) {
    responderCom(QStringLiteral("<Resposta><retorno>1|2|3|4|5|6|7</retorno></Resposta>"));
    falso.responder = [](int s, const QByteArray&) {
        return resposta(s, QStringLiteral("EE"),
                        QStringLiteral("<Resposta><retorno>1|2|3|4|5|6|7</retorno></Resposta>"))
            .toUtf8();
    };
    // The code EE decides here: the retorno element is present, yet its text is not picked out and
    // the caller gets the full document.
    const QString r = cliente.Enviar(true);
    EXPECT_EQ(r, resposta(cliente.NumeroSessao, QStringLiteral("EE"),
                          QStringLiteral("<Resposta><retorno>1|2|3|4|5|6|7</retorno></Resposta>")));
    EXPECT_EQ(cliente.ComandoIntegrador().IntegradorResposta().Codigo, QStringLiteral("EE"));
    EXPECT_EQ(cliente.ComandoIntegrador().IntegradorResposta().Valor, QStringLiteral("Arquivo processado"));
    // The first field runs from the root tag up to the first bar, so it ends in "<retorno>1".
    EXPECT_TRUE(cliente.Respostas.value(0).startsWith(QLatin1String("<Integrador>")))
        << "split at the bars inside the whole text";
}

TEST_F(Integrador, ErrorGroupWithoutAnswerTextIsRaised) {
    responderCom(QStringLiteral("<Erro><Codigo>1001</Codigo><Valor>Metodo desconhecido</Valor></Erro>"));
    // The verdict is still AP, so it is the Erro group together with the absence of an answer
    // element that raises. The message is the group with its tags, not just the inner text.
    const QString m = falha<EIntegradorException>([&] { cliente.Enviar(true); });
    EXPECT_EQ(m, QStringLiteral("<Erro><Codigo>1001</Codigo><Valor>Metodo desconhecido</Valor></Erro>"));
    EXPECT_EQ(cliente.ErroResposta(), m);
    EXPECT_TRUE(log.contains(QStringLiteral("EIntegradorException: ") + m));
}

TEST_F(Integrador, OtherSessionsAnswersStayAndTheMatchingOneGoes) {
    // Session 999999 lies one above the highest number the client draws, 999998, so this file
    // can't match the request by chance.
    const QString alheia = saida + QStringLiteral("outra.xml");
    gravar(alheia, resposta(999999, QStringLiteral("AP"),
                            QStringLiteral("<Resposta><retorno>alheia</retorno></Resposta>"))
                       .toUtf8());
    EXPECT_EQ(cliente.Enviar(true), QStringLiteral("ok"));
    EXPECT_EQ(arquivos(saida), QStringList{QStringLiteral("outra.xml")});
}

TEST_F(Integrador, RequestNotTakenIsWrittenAgainEveryFiveSeconds) {
    // With a rewrite every five seconds, the names appear at about 0, 5 and 10 seconds, and the
    // third one is taken at 12. That gives three names seen, two deletions logged and one request
    // received.
    falso.aceitarApos = 12000;
    cliente.OnGetNumeroSessao = [](int& n) { n = 4321; };
    EXPECT_EQ(cliente.Enviar(true), QStringLiteral("ok"));

    const QString base = QStringLiteral("nfestatusservico4-20261217100000-4321");
    ASSERT_EQ(falso.vistos.size(), 3) << falso.vistos.join(' ').toStdString();
    EXPECT_EQ(falso.vistos[0], base + QStringLiteral(".xml"));
    // A rewritten request adds the current time to the first name: 10:00:05 gives "-100005". The
    // range 05 to 09 leaves room for the length of the pauses.
    const QRegularExpression novo(QStringLiteral("^") + base + QStringLiteral("-1000(0[5-9])\\.xml$"));
    const auto m1 = novo.match(falso.vistos[1]), m2 = novo.match(falso.vistos[2]);
    ASSERT_TRUE(m1.hasMatch()) << falso.vistos[1].toStdString();
    // The third file is due around 10:00:10, so its suffix normally starts with "-10001"; the
    // pattern with 05 to 09 is accepted as well.
    ASSERT_TRUE(m2.hasMatch() || falso.vistos[2].startsWith(base + QStringLiteral("-10001")))
        << falso.vistos[2].toStdString();
    EXPECT_EQ(falso.maximoSimultaneos, 1) << "the old request goes before the new one comes";
    EXPECT_EQ(falso.recebidos.size(), 1) << "the Integrador gets the request once";
    EXPECT_EQ(log.filter(QStringLiteral("Apagando arquivo não processado: ")).size(), 2);
    EXPECT_TRUE(arquivos(entrada).isEmpty());
}

TEST_F(Integrador, WaitsTheTimeOutButNeverLessThan25Seconds) {
    const struct {
        // All three are seconds. A setting of 10 is raised to 25, while 30 is kept as it is.
        int timeout, comando, esperado;
    } casos[] = {{10, 0, 25}, {25, 0, 25}, {30, 0, 30}, {60, 0, 60}};
    falso.aceitarApos = -1;
    for (const auto& c : casos) {
        cliente.SetTimeout(c.timeout);
        // Puts the clock back so that the elapsed time covers this case alone.
        falso.agora = falso.inicio;
        const QString m = falha<EComandoIntegradorException>([&] { cliente.Enviar(true); });
        EXPECT_EQ(m, QStringLiteral("Sem Resposta do Integrador")) << c.timeout;
        EXPECT_TRUE(cliente.ErroTimeout()) << c.timeout;
        EXPECT_GE(falso.decorrido(), c.esperado * 1000) << c.timeout;
        // The client notices the time-out at the end of a pause, so it may overshoot a little;
        // half a second is allowed.
        EXPECT_LT(falso.decorrido(), c.esperado * 1000 + 500) << c.timeout;
        EXPECT_TRUE(arquivos(entrada).isEmpty()) << c.timeout << ": the request is deleted";
        EXPECT_TRUE(log.contains(QStringLiteral("EComandoIntegradorException: Sem Resposta do Integrador")));
    }
}

TEST_F(Integrador, CommandTimeOutOverridesTheDefault) {
    falso.aceitarApos = -1;
    const QString m = falha<EComandoIntegradorException>([&] {
        // Goes straight to the command object with a ready text, so no envelope is built. The last
        // argument is the time-out in seconds for this one command.
        cliente.ComandoIntegrador().EnviaComando(7, QStringLiteral("Metodo-1"), QStringLiteral("<x/>"), 40);
    });
    EXPECT_EQ(m, QStringLiteral("Sem Resposta do Integrador"));
    EXPECT_GE(falso.decorrido(), 40000);
    EXPECT_LT(falso.decorrido(), 40500);
}

TEST_F(Integrador, SessionNumberDrawnAndReplaced) {
    // Starts at -1 so that the range check below fails if the hook is not called.
    int sorteado = -1;
    // The hook gets the drawn number by reference and may replace it. Writing 0 counts as no
    // replacement, so the client returns to the number it drew.
    cliente.OnGetNumeroSessao = [&](int& n) {
        sorteado = n;
        n = 0;
    };
    cliente.Enviar(true);
    EXPECT_EQ(cliente.NumeroSessao, sorteado) << "a replacement of 0 is undone";
    EXPECT_GE(sorteado, 0);
    EXPECT_LE(sorteado, 999998);
    // Sending with true puts the session in front of the other parameters.
    EXPECT_EQ(cliente.Parametros.value(0), QStringLiteral("numeroSessao=%1").arg(sorteado));

    cliente.OnGetNumeroSessao = [](int& n) { n = 42; };
    // The list still holds the session parameter of the first send; it has to be replaced, not
    // joined by a second one.
    cliente.Enviar(true);
    EXPECT_EQ(cliente.NumeroSessao, 42);
    EXPECT_EQ(cliente.Parametros.filter(QStringLiteral("numeroSessao=")),
              QStringList{QStringLiteral("numeroSessao=42")})
        << "sent again, one session parameter";
    EXPECT_EQ(sessaoDaRequisicao(falso.recebidos.last()), 42);

    cliente.Parametros.clear();
    // With false the session is not added as a parameter.
    cliente.Enviar(false);
    EXPECT_FALSE(falso.recebidos.last().contains("numeroSessao"));
}

TEST_F(Integrador, MissingMethodNameWritesNothing) {
    // Clearing empties the method name that the fixture had set, and the send must then stop
    // before it writes a file. The log hook survives the clearing, as the last check needs it.
    cliente.Clear();
    EXPECT_EQ(falha<EIntegradorException>([&] { cliente.Enviar(true); }),
              QStringLiteral("NomeMetodo não definido"));
    EXPECT_TRUE(arquivos(entrada).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("EIntegradorException: NomeMetodo não definido")));
}

TEST_F(Integrador, HomologationPrefixAndClear) {
    cliente.SetNomeMetodo(QStringLiteral("NfeConsulta2Soap12"), true);
    EXPECT_EQ(cliente.NomeMetodo, QStringLiteral("HNfeConsulta2Soap12"));
    cliente.SetParametro(QStringLiteral("cUF"), QStringLiteral("23"));
    cliente.Enviar(true);
    ASSERT_FALSE(cliente.Respostas.isEmpty());
    cliente.Clear();
    EXPECT_EQ(cliente.NumeroSessao, 0);
    EXPECT_TRUE(cliente.NomeMetodo.isEmpty());
    EXPECT_TRUE(cliente.NomeComponente.isEmpty());
    EXPECT_TRUE(cliente.Parametros.isEmpty());
    EXPECT_EQ(cliente.Respostas, QStringList{QStringLiteral("ok")}) << "answers stay until the next request";
}

TEST_F(Integrador, HostileAnswersAreNotTaken) {
    // A declared entity, a file not yet complete, and a link to a file outside the folder, each with the
    // request's session; the complete answer comes later.
    QTemporaryDir fora;
    // The target sits in another temporary folder and carries the right session, so reading
    // through the link would return "de fora" and the test would notice.
    const QString alvo = fora.path() + QStringLiteral("/alvo.xml");
    bool completo = false;
    falso.responder = [&](int s, const QByteArray&) {
        gravar(
            saida + QStringLiteral("entidade.xml"),
            QStringLiteral("<!DOCTYPE Integrador [<!ENTITY x \"y\">]><Integrador><Identificador><Valor>%1"
                           "</Valor></Identificador><Resposta><retorno>&x;</retorno></Resposta></Integrador>")
                .arg(s)
                .toUtf8());
        gravar(alvo, resposta(s, QStringLiteral("AP"),
                              QStringLiteral("<Resposta><retorno>de fora</retorno></Resposta>"))
                         .toUtf8());
        QFile::link(alvo, saida + QStringLiteral("link.xml"));
        // The body breaks off inside retorno, so two elements stay open and the document is not
        // well formed, although the session can already be seen in it.
        return resposta(s, QStringLiteral("AP"), QStringLiteral("<Resposta><retorno>inc")).toUtf8();
    };
    // Here the log hook serves as a callback on each look of the client, which lets the answer be
    // finished in the middle of a send. It replaces the fixture's hook, so the collected log stays
    // empty in this test.
    cliente.OnGravarLog = [&](const QString& linha, bool&) {
        // A few looks later the Integrador finishes writing its answer.
        if (!completo && linha.contains(QLatin1String("AguardaArqResposta")) && falso.decorrido() > 2000) {
            // Set before the write so that the answer is completed once.
            completo = true;
            const QStringList parcial = QDir(saida).entryList({QStringLiteral("*-resp.xml")}, QDir::Files);
            ASSERT_EQ(parcial.size(), 1);
            gravar(saida + parcial[0],
                   resposta(cliente.NumeroSessao, QStringLiteral("AP"),
                            QStringLiteral("<Resposta><retorno>completa</retorno></Resposta>"))
                       .toUtf8());
        }
    };
    EXPECT_EQ(cliente.Enviar(true), QStringLiteral("completa"));
    EXPECT_GT(falso.decorrido(), 2000) << "nothing was taken before the complete answer";
    EXPECT_EQ(arquivos(saida), (QStringList{QStringLiteral("entidade.xml"), QStringLiteral("link.xml")}));
    EXPECT_TRUE(QFileInfo(alvo).isFile()) << "the linked file is neither read nor deleted";
}

TEST_F(Integrador, HugeFileInTheOutputFolderIsNotRead) {
    QFile grande(saida + QStringLiteral("grande.xml"));
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    // The size is 65 × 1024 × 1024 = 68,157,440 bytes. The ordinary answer lies beside this file,
    // so the send must pass over it and still succeed.
    ASSERT_TRUE(grande.resize(65ll * 1024 * 1024)); // sparse: no disk is spent
    grande.close();
    EXPECT_EQ(cliente.Enviar(true), QStringLiteral("ok"));
    EXPECT_FALSE(log.filter(QStringLiteral("Arquivo ignorado, grande demais para uma resposta: ")).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(grande.fileName()));
}

TEST_F(Integrador, FileNamesStayInTheIntegradorFolders) {
    QTemporaryDir fora;
    // The method name becomes part of the file name. From the input folder two steps up lead to
    // the directory that holds both temporary folders, so an unchecked name would write into the
    // other one.
    cliente.SetNomeMetodo(QStringLiteral("../../") + QFileInfo(fora.path()).fileName() + QStringLiteral("/x"),
                          false);
    const QString m = falha<EComandoIntegradorException>([&] { cliente.Enviar(true); });
    EXPECT_TRUE(m.startsWith(QStringLiteral("Nome de arquivo inválido para o Integrador: ")))
        << m.toStdString();
    EXPECT_TRUE(arquivos(fora.path()).isEmpty());
    EXPECT_TRUE(arquivos(entrada).isEmpty());
    // The name is refused before the first pause, so the fake never sees a request.
    EXPECT_TRUE(falso.vistos.isEmpty());
}

TEST_F(Integrador, UnsetFoldersAreRefused) {
    cliente.SetPastaInput(QString());
    EXPECT_EQ(falha<EComandoIntegradorException>([&] { cliente.Enviar(true); }),
              QStringLiteral("Pasta de entrada do Integrador não informada"));
    cliente.SetPastaInput(entrada);
    cliente.SetPastaOutput(QString());
    EXPECT_EQ(falha<EComandoIntegradorException>([&] { cliente.Enviar(true); }),
              QStringLiteral("Pasta de saída do Integrador não informada"));
    EXPECT_TRUE(arquivos(entrada).isEmpty());
    // An empty folder joined with a file name gives a path relative to the working directory, so
    // that is where a stray request would land.
    EXPECT_TRUE(arquivos(QDir::currentPath()).filter(QStringLiteral("nfestatusservico4")).isEmpty());
}

TEST_F(Integrador, FoldersOpenToOthersAreRefused) {
    const struct {
        const char* caso;
        QString pasta;
        mode_t modo;
        bool outroDono;
    } casos[] = {
        {"input readable by others", entrada, 0755, false},
        {"output writable by the group", saida, 0770, false},
        {"input of another user", entrada, 0700, true},
    };
    for (const auto& c : casos) {
        ::chmod(QFile::encodeName(c.pasta).constData(), c.modo);
        // The group argument -1 leaves the group as it is. Changing the owner needs privileges, so
        // without them the case is skipped after its mode is restored.
        if (c.outroDono && ::chown(QFile::encodeName(c.pasta).constData(), 65534, gid_t(-1)) != 0) {
            ::chmod(QFile::encodeName(c.pasta).constData(), 0700);
            continue; // only the super-user gives a folder away
        }
        const QString m = falha<EComandoIntegradorException>([&] { cliente.Enviar(true); });
        EXPECT_TRUE(m.startsWith(QStringLiteral("A pasta do Integrador não está protegida: ") + c.pasta))
            << c.caso << ": " << m.toStdString();
        EXPECT_TRUE(falso.vistos.isEmpty()) << c.caso;
        if (c.outroDono) {
            // The owner must be restored, or the last send of this test would be refused as well.
            ASSERT_EQ(::chown(QFile::encodeName(c.pasta).constData(), ::geteuid(), gid_t(-1)), 0);
        }
        ::chmod(QFile::encodeName(c.pasta).constData(), 0700);
    }
    EXPECT_EQ(cliente.Enviar(true), QStringLiteral("ok")) << "closed folders are used";
}

TEST_F(Integrador, LogIsMaskedAndClosedToOthers) {
    // Without a hook the lines go to the log file.
    cliente.OnGravarLog = nullptr;
    cliente.ArqLOG = raiz.path() + QStringLiteral("/MFE_20261217.TXT");
    // 300 bytes become 400 Base64 characters. The check below looks for the first 40, so a value
    // that was merely shortened to that length or more would still be found.
    const QString dados = QString::fromLatin1(QByteArray(300, 'Z').toBase64());
    cliente.SetParametro(QStringLiteral("dados"), dados);
    cliente.SetParametro(QStringLiteral("codigoDeAtivacao"), QStringLiteral("segredo123"));
    cliente.OnGetNumeroSessao = [](int& n) { n = 777; };
    // The document number is the fourth field, index 3. It must be hidden in the log but reach the
    // caller unchanged, because masking applies to the logged copy.
    responderCom(QStringLiteral("<Resposta><retorno>777|06000|0000|12345678909|<xNome>Maria Silva</xNome>|") +
                 dados + QStringLiteral("</retorno></Resposta>"));
    cliente.Enviar(true);

    QFileInfo info(cliente.ArqLOG);
    ASSERT_TRUE(info.isFile());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(cliente.ArqLOG).constData(), &st), 0);
    // The owner may read and write, the group may read, and others get nothing. The mask drops the
    // file type bits.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    const QString texto = QString::fromUtf8(ler(cliente.ArqLOG));
    EXPECT_TRUE(texto.contains(QStringLiteral("17/12/26 10:00:00:000 - Sessão: 777, Dados: <Integrador>")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Sessão: 777, Resposta: ")));
    EXPECT_TRUE(texto.contains(QLatin1String("RespostaIntegrador: ")));
    EXPECT_TRUE(texto.contains(QLatin1String("AguardaArqResposta, sessao: 777")));
    for (const QString& segredo : {dados.left(40), QStringLiteral("segredo123"),
                                   QStringLiteral("12345678909"), QStringLiteral("Maria Silva")})
        EXPECT_FALSE(texto.contains(segredo)) << segredo.toStdString();
    EXPECT_EQ(cliente.Respostas.value(3), QStringLiteral("12345678909")) << "the answer itself is untouched";

    // A hook that takes the lines leaves the file alone.
    const qint64 antes = info.size();
    cliente.OnGravarLog = [](const QString&, bool& tratado) { tratado = true; };
    cliente.Enviar(true);
    EXPECT_EQ(QFileInfo(cliente.ArqLOG).size(), antes);
}

TEST_F(Integrador, BackupKeepsRequestAndAnswer) {
    cliente.SetPastaBackup(raiz.path() + QStringLiteral("/Backup"));
    cliente.OnGetNumeroSessao = [](int& n) { n = 55; };
    cliente.Enviar(true);
    const QString dia = raiz.path() + QStringLiteral("/Backup/20261217/");
    // Copies go into a subfolder named after the clock's day. The request copy keeps its
    // lower-case file name, while the answer copy uses the method name as set, so it sorts first.
    EXPECT_EQ(arquivos(dia), (QStringList{QStringLiteral("NfeStatusServico4-20261217100000-resposta-55.xml"),
                                          QStringLiteral("nfestatusservico4-20261217100000-55.xml")}));
    // The copy has one line break more than the bytes that were sent.
    EXPECT_EQ(ler(dia + QStringLiteral("nfestatusservico4-20261217100000-55.xml")),
              falso.recebidos[0] + '\n');
    EXPECT_EQ(ler(dia + QStringLiteral("NfeStatusServico4-20261217100000-resposta-55.xml")),
              resposta(55, QStringLiteral("AP"), QStringLiteral("<Resposta><retorno>ok</retorno></Resposta>"))
                      .toUtf8() +
                  '\n');
}

TEST_F(Integrador, FiscalCoreLinkSendsWithItsOwnSession) {
    ortaga::fiscal::TOrtaIntegrador& link = cliente;
    link.LimparRequisicao();
    link.SetNomeComponente(QStringLiteral("NFCE"));
    link.SetNomeMetodo(QStringLiteral("NfeStatusServico4"), false);
    link.SetParametro(QStringLiteral("versaoDados"), QStringLiteral("3.10"));
    link.SetParametro(QStringLiteral("cUF"), QStringLiteral("23"));
    // Parameter names match without regard to case: this call replaces the 3.10 set above, takes
    // over the new spelling and keeps the first position, ahead of cUF.
    link.SetParametro(QStringLiteral("VERSAODADOS"), QStringLiteral("4.00"));
    responderCom(QStringLiteral("<Resposta><retorno>1|2|3|4|5|6|7</retorno></Resposta>"));
    const int sessao = link.GerarNumeroSessao();
    // The session is drawn beforehand and passed in, so the caller knows it before sending; the
    // same number must reach the request.
    EXPECT_EQ(link.Enviar(sessao), QStringLiteral("1|2|3|4|5|6|7"));
    EXPECT_EQ(cliente.Parametros,
              (QStringList{QStringLiteral("numeroSessao=%1").arg(sessao), QStringLiteral("VERSAODADOS=4.00"),
                           QStringLiteral("cUF=23")}));
    EXPECT_EQ(sessaoDaRequisicao(falso.recebidos[0]), sessao);
}
