/*
 * Gives each test a database row set and an in-memory register that agree with each other: SetUp
 * writes company, settings, cities, carrier and driver with exec, then fills CadastrosMemoria with
 * vehicles and recipients that use the same codes. manifestoPronto and documento go through the
 * Manifestos service, so tests start from rows the service itself wrote. servicosSefaz points a
 * component at a local HTTPS server, and pedidoSefaz reads back what that server received. The
 * server and its request folder are shared by the whole process, so a test that looks at requests
 * must call limparPedidosSefaz first.
 */
#pragma once

// The manifests' test fixture: company 1 (the test certificate's CNPJ, in São Paulo) with its MDF-e
// settings, a carrier with a driver, cities, and the CT-e registers held in memory.

#include "BancoTeste.h"
#include "Manifestos.h"
#include "OrtaMDFe.h"
#include "Segredos.h"
#include "ServidorHttps.h"
#include "TestSupport.h"
#include "Transporte.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#ifndef ORTAGA_MDFE_DADOS
#define ORTAGA_MDFE_DADOS ORTAGA_TEST_SOURCE_DIR "/data"
#endif

namespace mdfeteste {

using namespace ortaga;
using namespace ortaga::mdfe;

// A file of the manifests' test data.
inline QString dadoTeste(const QString& nome) {
    // The folder and the slash are joined at compile time, so ORTAGA_MDFE_DADOS must expand to
    // string literals and not to a variable.
    return QStringLiteral(ORTAGA_MDFE_DADOS "/") + nome;
}

// Where the local SEFAZ keeps each request it answered (as the answer's file name).
inline QTemporaryDir& pedidosSefaz() {
    // Made on first use and kept until the process ends, so requests of one test are still there
    // in the next.
    static QTemporaryDir d;
    return d;
}
// The local SEFAZ that demands the test certificate and answers from data/respostas.
inline test::ServidorHttps& sefaz() {
    // The folder is built while the server's arguments are evaluated, before the server itself.
    // Statics are destroyed in reverse order, so the folder outlives the server that writes into
    // it.
    static test::ServidorHttps s(dadoTeste(QStringLiteral("respostas")), pedidosSefaz().path());
    return s;
}
// The folder is made again under the same path because the server was given that path once, when
// it was built.
inline void limparPedidosSefaz() {
    QDir(pedidosSefaz().path()).removeRecursively();
    QDir().mkpath(pedidosSefaz().path());
}
inline QString pedidoSefaz(const QString& nome) {
    // A request that never came gives a null string, which isEmpty cannot tell from an empty
    // request.
    QFile f(pedidosSefaz().path() + QLatin1Char('/') + nome);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The component's homologation services of the shared authority, each answered by the named file; the
// services table is written into `pasta`.
inline void servicosSefaz(fiscal::mdfe::TOrtaMDFe& mdfe, const QMap<QString, QString>& respostas,
                          const QString& pasta) {
    QString secao;
    // One line for each service, in key order: key Servico with file ok.xml becomes Servico_3.00=
    // followed by the local server's address of /respostas/ok.xml. The first call of sefaz() also
    // creates the server.
    for (auto it = respostas.cbegin(); it != respostas.cend(); ++it)
        secao += QStringLiteral("%1_3.00=%2\n").arg(it.key(), sefaz().url("/respostas/") + it.value());
    const QString arquivo = pasta + QStringLiteral("/OrtaMDFeServicos.ini");
    QFile f(arquivo);
    // A failed assertion leaves only this helper, not the test that called it; the caller goes on
    // unless it checks HasFatalFailure.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // In an INI file a line belongs to the last header above it, so the service lines must stand
    // between the shared authority's header and that of SP. The SP section holds no address, only
    // the name of the section to use.
    f.write((QStringLiteral("[MDFe_SVRS_H]\nURL-QRCode=https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode\n") +
             secao + QStringLiteral("[MDFe_SP_H]\nUsar=MDFe_SVRS_H\n"))
                .toUtf8());
    // QFile buffers its writes, so the file is closed before its path is handed to the component.
    f.close();
    fiscal::TConfiguracoes& c = mdfe.Configuracoes();
    c.Certificados().SetArquivoCA(test::pastaCertificados() + QStringLiteral("ca.pem"));
    c.Arquivos().SetIniServicos(arquivo);
    c.WebServices().SetTimeOut(5000);
    // A fixed offset keeps the times independent of the zone of the machine that runs the tests.
    c.WebServices().TimeZoneConf.ModoDeteccao = fiscal::TTimeZoneModoDeteccao::tzManual;
    c.WebServices().TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
    // Cleared before the reload, so that no entry of a table read earlier stays beside the new
    // ones. The path of the table must already be set at this point.
    c.WebServices().Params.clear();
    mdfe.LerParamsIni(false);
}

// Stands in for the transport registers with plain lists that a test may fill or change directly.
// Lookups go through the list in order and return a copy of the first match, so changing the
// result does not change the register.
class CadastrosMemoria : public CadastrosTransporte {
public:
    QList<Destinatario> destinos;
    QList<Veiculo> tratores;
    // Trailers by the plate of the tractor that pulls them.
    QMap<QString, QList<Veiculo>> carretas;
    QList<CTeEmitido> ctes;
    // Counts the calls of inserirDestinatario, so a test can tell a recipient that was created
    // from one that was found.
    int inseridos = 0;

    std::optional<Destinatario> destinatario(int codigo) override {
        for (const Destinatario& d : destinos)
            if (d.codigo == codigo)
                return d;
        return std::nullopt;
    }
    // The CNPJ is compared as text, punctuation included: 33.444.555/0001-81 does not match the
    // same digits without points.
    std::optional<Destinatario> destinatarioPorCnpj(const QString& cnpj) override {
        for (const Destinatario& d : destinos)
            if (d.cnpj == cnpj)
                return d;
        return std::nullopt;
    }
    // The code in d is replaced and the two numbers are ignored. With the two recipients of SetUp,
    // the first one inserted gets 100 + 2 = 102 and the next 103; codes stay distinct as long as
    // nothing is removed from the list.
    int inserirDestinatario(const Destinatario& d, int, int) override {
        Destinatario novo = d;
        novo.codigo = 100 + int(destinos.size());
        destinos << novo;
        ++inseridos;
        return novo.codigo;
    }
    QList<Destinatario> destinatarios() override { return destinos; }
    QList<Veiculo> cavalos() override { return tratores; }
    // An unknown plate gives an empty list and adds no entry to the map.
    QList<Veiculo> reboques(const QString& placa) override { return carretas.value(placa); }
    // Only the number is compared; the second argument plays no part, so two entries of one number
    // would give the first.
    std::optional<CTeEmitido> cte(int numero, int) override {
        for (const CTeEmitido& c : ctes)
            if (c.numero == numero)
                return c;
        return std::nullopt;
    }
};

class MDFeBancoTest : public test::BancoDadosTest {
protected:
    void SetUp() override {
        // The base class must run first, since exec and contexto are used below. A fatal failure
        // there returns only from the base SetUp, hence the check that follows.
        BancoDadosTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(pastas.isValid());
        // City 3550308 is the code that SAO PAULO gets in CIDADE below and the origin that
        // manifestoPronto uses.
        exec(
            "INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, NUMERO, BAIRRO, CIDADE, "
            "ID_CIDADE, UF, ID_UF, CEP, FONE, FUNDACAO, SITE, PESQUISA_POR_PARTE) VALUES (1, 'JURIDICA', "
            "'TRANSPORTES ORTAGA LTDA', 'ORTAGA', '11.222.333/0001-81', '111.222.333.444', 'RUA A', '10', "
            "'CENTRO', 'SAO PAULO', 3550308, 'SP', 35, '01001000', '1133334444', CURRENT_DATE, "
            "'ortaga.example', 'N')");
        // The password goes in through cifrarSegredo, so the row holds the enciphered form. Each
        // call of pasta creates its folder while the values are bound, so the folders exist before
        // a test saves into them.
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, MDFE_SERIE, MDFE_VERSAO, AMBIENTE, UF, TIPO_EMISSAO, "
             "CRYPTLIB, "
             "HTTPLIB, XMLSIGN, "
             "CAMINHO_CERTIFICADO, SENHACERTIFICADO, MDFE_PATH_MDFE, MDFE_PATH_EVENTO, MDFE_PATH_SALVAR, "
             "MDFE_PATH_SCHEMA, MDFE_PATH_PDF, VISUALIZAR) VALUES (1, 1, 1, 1, 'SP', 1, 1, 3, 4, :CERT, "
             ":SENHA, :MDFE, "
             ":EVENTO, :SALVAR, :SCHEMA, :PDF, 'N')",
             {{":CERT", test::pastaCertificados() + QStringLiteral("titular.pfx")},
              {":SENHA", cifrarSegredo(QLatin1String(test::kSenhaCertificados))},
              {":MDFE", pasta("MDFe")},
              {":EVENTO", pasta("Eventos")},
              {":SALVAR", pasta("Logs")},
              {":SCHEMA", test::mdfeSchemasDir()},
              {":PDF", pasta("PDF")}});
        for (const auto& [codigo, nome, uf] :
             {std::tuple{3550308, "SAO PAULO", "SP"}, std::tuple{3509502, "CAMPINAS", "SP"},
              std::tuple{3304557, "RIO DE JANEIRO", "RJ"}})
            exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, UF) VALUES (:C, :D, :U)",
                 {{":C", codigo}, {":D", QLatin1String(nome)}, {":U", QLatin1String(uf)}});
        exec("INSERT INTO TRANSPORTADORA (CODIGO, EMPRESA, NOME, CNPJ, IE, UF, ATIVO) VALUES (7, 1, "
             "'CARGAS RAPIDAS LTDA', '22.333.444/0001-81', '244.123.456.119', 'SP', 'S')");
        // The driver belongs to carrier 7 through FK_TRANSPORTADORA; manifestoPronto relies on
        // this pair.
        exec("INSERT INTO TRANSPORTADORA_MOTORISTA (CODIGO, FK_TRANSPORTADORA, NOME, CPF) VALUES (3, 7, "
             "'JOSE MOTORISTA', '12345678909')");
        // The session must name the company inserted above, because the tests build Manifestos
        // with it.
        contexto->sessao().empresa = 1;
        contexto->sessao().usuario = 1;
        // The values are given by position, so they must follow the order of the fields of
        // Veiculo.
        cadastros.tratores << Veiculo{QStringLiteral("ABC1D23"),
                                      QStringLiteral("CAVALO"),
                                      QStringLiteral("SP"),
                                      QStringLiteral("12345678901"),
                                      QStringLiteral("12345678"),
                                      3,
                                      2,
                                      8000,
                                      30000};
        // The key has to equal the tractor's plate above, or reboques finds nothing for it.
        cadastros.carretas[QStringLiteral("ABC1D23")] << Veiculo{QStringLiteral("XYZ9A87"),
                                                                 QStringLiteral("CARRETA"),
                                                                 QStringLiteral("SP"),
                                                                 QStringLiteral("10987654321"),
                                                                 QStringLiteral("87654321"),
                                                                 0,
                                                                 3,
                                                                 6000,
                                                                 25000};
        // Recipient 50 is in another state than the company and 51 in the same one; their city
        // codes are those of the CIDADE rows.
        cadastros.destinos << Destinatario{50,
                                           QStringLiteral("CLIENTE RIO"),
                                           QStringLiteral("33.444.555/0001-81"),
                                           QString(),
                                           QString(),
                                           QString(),
                                           QString(),
                                           3304557,
                                           QStringLiteral("RIO DE JANEIRO"),
                                           QString(),
                                           QStringLiteral("RJ")}
                           << Destinatario{51,
                                           QStringLiteral("CLIENTE CAMPINAS"),
                                           QStringLiteral("44.555.666/0001-81"),
                                           QString(),
                                           QString(),
                                           QString(),
                                           QString(),
                                           3509502,
                                           QStringLiteral("CAMPINAS"),
                                           QString(),
                                           QStringLiteral("SP")};
    }

    // mkpath also succeeds when the folder is there, so asking twice for one name gives the same
    // path.
    QString pasta(const char* nome) {
        const QString p = QDir(pastas.path()).filePath(QLatin1String(nome));
        QDir().mkpath(p);
        return p;
    }

    // A saved open manifest of company 1 ready to be sent: carrier 7, driver 3, tractor ABC1D23, SP to RJ.
    Manifesto manifestoPronto(Manifestos& servico, const QString& tipo = QStringLiteral("NFE")) {
        // novo supplies the code and the number; the lines below add what a manifest needs before
        // it is saved.
        Manifesto m = servico.novo(1, QDate::currentDate());
        m.tipoMdfe = tipo;
        m.transportador = 7;
        m.motorista = 3;
        m.placa = QStringLiteral("ABC1D23");
        m.origem = 3550308;
        m.destino = 3304557;
        m.ufInicio = QStringLiteral("SP");
        m.ufFim = QStringLiteral("RJ");
        m.produto = QStringLiteral("MERCADORIAS EM GERAL");
        m.cnpjResponsavel = QStringLiteral("22.333.444/0001-81");
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        // The save may change the number in m, so callers should use the returned object.
        EXPECT_TRUE(servico.gravar(m).gravado);
        return m;
    }

    // Adds one document of weight 100 and recomputes the manifest's totals. Only the manifest's
    // code is passed, so a Manifesto the caller already holds keeps its old totals until it is
    // read again with ler.
    void documento(Manifestos& servico, int manifesto, const QString& chave, int destinatario,
                   const char* valor) {
        DocumentoManifesto d;
        d.manifesto = manifesto;
        d.chave = chave;
        // The document number stands at positions 25 to 33 of the key: chaveNFe(1) has 000000001
        // there, which gives 1.
        d.numero = chave.mid(25, 9).toInt();
        d.destinatario = destinatario;
        // The text must parse as an amount, written with a decimal point as in 1500.50, since the
        // result is used without a check.
        d.valor = *Currency::parse(QLatin1String(valor));
        d.peso = Currency::fromInt(100);
        d.empresa = 1;
        servico.adicionarDocumento(d);
        servico.totalizar(manifesto);
    }

    // Removed with the fixture object, so each test has folders of its own.
    QTemporaryDir pastas;
    CadastrosMemoria cadastros;
};

// Valid NF-e keys of company 22.333.444/0001-81 (check digit computed).
inline QString chaveNFe(int numero) {
    // 23 + 2 + 9 + 1 + 8 = 43 digits, with the number in twice. The widths are minimums, so a
    // number above 99999999 would overflow the last field and make the key too long.
    const QString k = QStringLiteral("35261222333444000181550") + QStringLiteral("01") +
                      QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')) + QStringLiteral("1") +
                      QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0'));
    // Modulo 11 with weights 2 to 9, repeated from the rightmost digit leftwards.
    const int pesos[] = {2, 3, 4, 5, 6, 7, 8, 9};
    int soma = 0;
    for (int i = 0; i < k.size(); ++i)
        soma += k.at(k.size() - 1 - i).digitValue() * pesos[i % 8];
    // For number 1 the sum is 366, the remainder 3 and the check digit 11 - 3 = 8. Remainders 0
    // and 1 would give 11 and 10, which are not one digit, so they become 0.
    const int r = soma % 11;
    return k + QString::number(r < 2 ? 0 : 11 - r);
}

} // namespace mdfeteste
