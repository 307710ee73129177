/*
 * Runs the command-line tool as a separate process and checks its exit code, its two output
 * streams and the file it writes. The fixture makes variants of the road JSON in a temporary
 * directory, executar passes the paths to the tool, and the assertions read the captured text. The
 * exit codes form the contract: 0 for success, even with alerts, 2 for bad arguments or input, and
 * 1 when the output cannot be written.
 */
#include "MDFeTestes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace ortaga::fiscal;

using namespace mdfeteste;

namespace {

// The default of -1 lies outside the codes the tests expect, so it cannot pass for a result of the
// tool.
struct Execucao {
    int codigo = -1;
    QString saida;
    QString erros;
};

// Blocks for up to 30 seconds while the tool runs, then collects both streams, decoded as UTF-8
// because the messages contain accents.
Execucao executar(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(ORTAGA_MDFE_TOOL), args);
    p.waitForFinished(30000);
    Execucao e;
    // exitCode has no meaning after a crash, so that case is reported as -1.
    e.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.saida = QString::fromUtf8(p.readAllStandardOutput());
    e.erros = QString::fromUtf8(p.readAllStandardError());
    return e;
}

class FerramentaMDFe : public testing::Test {
protected:
    // A copy of the road fixture with one key set to a JSON value (or removed when `valor` is empty).
    QString fixtureCom(const QString& caminho, const QString& valor) {
        QJsonObject raiz =
            QJsonDocument::fromJson(lerArquivo(arquivoDados(QStringLiteral("mdfe-rodo.json")))).object();
        const QStringList partes = caminho.split(QLatin1Char('.'));
        // Walks down the dotted path one key per level. For rodo.veicTracao.tpRod the calls at 0
        // and 1 open objects and the call at 2 changes the key. It is a std::function so that the
        // lambda can call itself by name.
        std::function<void(QJsonObject&, int)> trocar = [&](QJsonObject& o, int i) {
            if (i == partes.size() - 1) {
                // Removing a key needs the empty text; to store an empty JSON string the case
                // would pass two quotes. Other values are wrapped in brackets before parsing,
                // because a Qt JSON document must be an array or an object: "09" is read from
                // ["09"] and taken out again.
                if (valor.isEmpty())
                    o.remove(partes[i]);
                else
                    o[partes[i]] = QJsonDocument::fromJson("[" + valor.toUtf8() + "]").array().at(0);
                return;
            }
            // toObject returns a copy, and an empty object when the key is missing, so a path may
            // also create the levels it names.
            QJsonObject filho = o[partes[i]].toObject();
            trocar(filho, i + 1);
            // Without storing the copy back the change would be lost, at this level and those
            // below it.
            o[partes[i]] = filho;
        };
        trocar(raiz, 0);
        return gravar(QJsonDocument(raiz).toJson());
    }
    // Writes the bytes as they are, so invalid JSON can be passed too. The file is closed when `f`
    // leaves scope, before the caller starts the tool.
    QString gravar(const QByteArray& conteudo) {
        // The counter gives entrada1.json, entrada2.json and so on, so several inputs in one test
        // do not overwrite each other.
        const QString nome = tmp.filePath(QStringLiteral("entrada%1.json").arg(++n));
        QFile f(nome);
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return nome;
    }

    // Created anew for each test and deleted with it, so no output file is left over from an
    // earlier test.
    QTemporaryDir tmp;
    int n = 0;
};

// Checks both destinations with the same input: the text on standard output must equal the file
// exactly, with no extra line break.
TEST_F(FerramentaMDFe, WritesTheGoldenDocument) {
    const QString saida = tmp.filePath(QStringLiteral("mdfe.xml"));
    const Execucao e = executar({arquivoDados(QStringLiteral("mdfe-rodo.json")), saida});
    EXPECT_EQ(e.codigo, 0) << e.erros.toStdString();
    EXPECT_TRUE(e.erros.isEmpty()) << e.erros.toStdString();
    const QString xml = QString::fromUtf8(lerArquivo(saida));
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><MDFe ")));
    conferirGolden(xml, "mdfe-rodo.xml");

    // Without an output file the document goes to the standard output.
    EXPECT_EQ(executar({arquivoDados(QStringLiteral("mdfe-rodo.json"))}).saida, xml);
}

// Removing the state code makes the document incomplete but not unreadable, so the tool reports an
// alert and still ends with 0.
TEST_F(FerramentaMDFe, AlertsGoToTheErrorOutput) {
    const Execucao e =
        executar({fixtureCom(QStringLiteral("ide.cUF"), QString()), tmp.filePath(QStringLiteral("a.xml"))});
    EXPECT_EQ(e.codigo, 0);
    EXPECT_TRUE(e.erros.contains(
        QStringLiteral("Alerta: TAG:<ide> ID:#5/cUF(Código IBGE da UF) - Conteúdo inválido.")))
        << e.erros.toStdString();
}

struct CasoEntrada {
    const char* caso;
    const char* caminho;
    // Texts need their own quotes inside the literal: "\"5\"" is a JSON string, while "1" is a
    // number.
    const char* valor; // a JSON value; empty removes the key
    const char* mensagem;
};

// Combines the fixture's helpers with the case parameter, so each table row runs as its own test
// with its own temporary directory.
class EntradaInvalida : public FerramentaMDFe, public testing::WithParamInterface<CasoEntrada> {};

TEST_P(EntradaInvalida, RefusedWithExitCode2) {
    const CasoEntrada& c = GetParam();
    const Execucao e = executar({fixtureCom(QString::fromLatin1(c.caminho), QString::fromUtf8(c.valor)),
                                 tmp.filePath(QStringLiteral("x.xml"))});
    EXPECT_EQ(e.codigo, 2) << c.caso;
    EXPECT_TRUE(e.erros.contains(QString::fromUtf8(c.mensagem))) << c.caso << ": " << e.erros.toStdString();
    // A refused input must not leave a partial or empty output file behind.
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("x.xml")))) << c.caso;
}

const CasoEntrada kCasosEntrada[] = {
    {"unknown code", "rodo.veicTracao.tpRod", "\"09\"", "rodo.veicTracao.tpRod: código \"09\" inválido"},
    {"unknown MDF-e code", "ide.modal", "\"5\"", "ide.modal: código \"5\" inválido"},
    {"code as a number", "ide.modal", "1", "ide.modal: deve ser o código em texto"},
    {"unknown field", "emit.xNomee", "\"Loja\"", "emit.xNomee: campo desconhecido"},
    {"money as a number", "tot.vCarga", "1500.5", "tot.vCarga: deve ser um valor decimal em texto"},
    {"fraction for an integer", "ide.nMDF", "12.5", "ide.nMDF: deve ser um número inteiro"},
    {"list as an object", "seg", "{}", "seg: deve ser uma lista"},
    {"bad date", "ide.dhEmi", "\"10/05/2024\"", "ide.dhEmi: data \"10/05/2024\" inválida"},
    {"bad version", "versao", "\"2.00\"", "versao: use \"3.00\" ou \"1.00\""},
    {"bad zone", "opcoes.fusoHorario", "\"Brasília\"", "opcoes.fusoHorario: use \"UF\""},
    {"not a model number", "ide.modelo", "\"5A\"", "Ide.modelo"},
};

// GoogleTest does not accept spaces or hyphens in these names, so "unknown MDF-e code" becomes
// "unknown_MDF_e_code". A new case with other punctuation needs a further replacement, and the
// resulting names must stay unique.
INSTANTIATE_TEST_SUITE_P(Casos, EntradaInvalida, testing::ValuesIn(kCasosEntrada), [](const auto& caso) {
    std::string n = caso.param.caso;
    std::replace(n.begin(), n.end(), ' ', '_');
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
});

TEST_F(FerramentaMDFe, BadArgumentsAndFiles) {
    Execucao e = executar({});
    EXPECT_EQ(e.codigo, 2);
    EXPECT_TRUE(e.erros.startsWith(QStringLiteral("Uso: ortaga_mdfe ENTRADA.json [SAIDA.xml]")));
    // Requested help goes to standard output with code 0, whereas the usage text for missing
    // arguments goes to the error output with code 2.
    e = executar({QStringLiteral("--ajuda")});
    EXPECT_EQ(e.codigo, 0);
    EXPECT_TRUE(e.saida.contains(QStringLiteral("Escreve o XML de um MDF-e")));
    e = executar({tmp.filePath(QStringLiteral("nao-existe.json"))});
    EXPECT_EQ(e.codigo, 2);
    EXPECT_TRUE(e.erros.contains(QStringLiteral("Não foi possível ler"))) << e.erros.toStdString();
    e = executar({gravar("{\"ide\": {\"cUF\": 35,}")});
    EXPECT_EQ(e.codigo, 2);
    EXPECT_TRUE(e.erros.contains(QStringLiteral("JSON inválido na posição"))) << e.erros.toStdString();
    // Well-formed JSON, so this passes the parser and is refused only because its top level is a
    // list.
    e = executar({gravar("[1, 2]")});
    EXPECT_EQ(e.codigo, 2);
    EXPECT_TRUE(e.erros.contains(QStringLiteral("deve ser um objeto"))) << e.erros.toStdString();
    // An output that cannot be written.
    e = executar(
        {arquivoDados(QStringLiteral("mdfe-rodo.json")), tmp.filePath(QStringLiteral("nao/existe/x.xml"))});
    EXPECT_EQ(e.codigo, 1);
    EXPECT_TRUE(e.erros.contains(QStringLiteral("Não foi possível gravar"))) << e.erros.toStdString();
}

} // namespace
