/*
 * Exercises two services of the NF-e component, the voiding of a range of numbers and the lookup
 * of a taxpayer's registration. The first test builds the voiding request directly from TinutNFe;
 * the later ones run on fixtures derived from SefazLocal. There servicos() ties a service name to
 * a reply file, the component makes its call, and pedido() gives back the request that was
 * answered with that file. So servicos() has to come before the call, and pedido() after it with
 * the same file name. mensagem() turns a thrown error into text that can be compared.
 */
#include "OrtaNFeConsultaCadastro.h"
#include "OrtaNFeInutilizacao.h"
#include "SefazLocal.h"

using namespace nfeteste;

namespace {

constexpr char kCNPJ[] = "11222333000181";

// The identifier is "ID" followed by fixed-width fields: state 35, year 25, the 14-digit document,
// model 55, series 001, first number 000000010 and last number 000000012, which gives
// 2+2+2+14+2+3+9+9 = 43 characters. The year is cut to two digits, so 2025 and 25 yield the same
// identifier. An 11-digit CPF is filled with three zeros on the left.
TEST(PedidoInutilizacao, IdentifierAndRequest) {
    const struct {
        int cUF, ano;
        const char* documento;
        const char* id;
        const char* ano2;
        const char* elemento;
    } casos[] = {
        {35, 2025, "12345678000195", "ID35251234567800019555001000000010000000012", "25",
         "<CNPJ>12345678000195</CNPJ>"},
        {35, 25, "12345678000195", "ID35251234567800019555001000000010000000012", "25",
         "<CNPJ>12345678000195</CNPJ>"},
        // Mato Grosso voids for an issuer that is a person: the identifier keeps 14 positions.
        {51, 2026, "12345678909", "ID51260001234567890955001000000010000000012", "26",
         "<CPF>12345678909</CPF>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        TinutNFe p;
        p.cUF = c.cUF;
        p.ano = c.ano;
        p.CNPJ = QLatin1String(c.documento);
        p.modelo = 55;
        p.serie = 1;
        p.nNFIni = 10;
        p.nNFFin = 12;
        p.xJust = QStringLiteral("Numeração pulada por falha do sistema");
        p.Versao = QStringLiteral("4.00");
        // GerarXML also fills IDInutilizacao, so the identifier can be checked only after this
        // call.
        const QString xml = p.GerarXML();
        EXPECT_EQ(p.IDInutilizacao, QLatin1String(c.id));
        EXPECT_EQ(p.IDInutilizacao.size(), 43);
        // The justification goes out without its accents, "Numeração" becoming "Numeracao". The
        // CPF keeps its 11 digits in its own element, although the identifier pads it to 14.
        EXPECT_EQ(xml,
                  QStringLiteral("<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                 "<infInut Id=\"%1\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>%2</cUF>"
                                 "<ano>%3</ano>%4<mod>55</mod><serie>1</serie><nNFIni>10</nNFIni>"
                                 "<nNFFin>12</nNFFin><xJust>Numeracao pulada por falha do sistema</xJust>"
                                 "</infInut></inutNFe>")
                      .arg(QLatin1String(c.id))
                      .arg(c.cUF)
                      .arg(QLatin1String(c.ano2), QLatin1String(c.elemento)));
    }
}

class Inutilizacao : public SefazLocal {
protected:
    void SetUp() override {
        SefazLocal::SetUp();
        TArquivosConfNFe& a = nfe.Configuracoes().Arquivos();
        a.PathInu = pasta.path() + QStringLiteral("/Inu");
        a.SepararPorCNPJ = true;
    }
    // The cast is not checked at run time, so it holds only while the component keeps a
    // TNFeInutilizacao in this place.
    TNFeInutilizacao& servico() { return static_cast<TNFeInutilizacao&>(*nfe.WebServices().Inutilizacao); }
    // The blanks around the justification are deliberate, since the service has to trim them. The
    // other arguments are year 2026, model 55, series 1 and the range 10 to 12.
    void inutilizar() {
        nfe.WebServices().Inutiliza(QLatin1String(kCNPJ), QStringLiteral("  Numeração pulada por falha  "),
                                    2026, 55, 1, 10, 12);
    }
    // Searches the whole folder and its subfolders, because separation by CNPJ adds a level below
    // Inu, and a file written in the wrong place would be found too.
    QStringList arquivosInu() const {
        QStringList r;
        QDirIterator it(pasta.path(), {QStringLiteral("*procInutNFe.xml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            r << it.next();
        return r;
    }
};

// Length is counted after trimming: the second text has 18 characters with its blanks but 14
// without them, and is refused, while 15 is just enough. The accepted text comes last because the
// check after the loop reads the value it leaves in the service.
TEST_F(Inutilizacao, JustificationOfAtLeastFifteenCharacters) {
    const struct {
        const char* texto;
        const char* erro;
    } casos[] = {
        {"   ", "Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"},
        {"  12345678901234  ",
         "A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve "
         "ter no minimo 15 caracteres"},
        {"  123456789012345  ", nullptr},
    };
    for (const auto& c : casos) {
        const QString m = mensagem([&] { servico().SetJustificativa(QLatin1String(c.texto)); });
        EXPECT_EQ(m, c.erro ? QString::fromUtf8(c.erro) : QStringLiteral("<sem exceção>")) << c.texto;
    }
    EXPECT_EQ(servico().Justificativa, QStringLiteral("123456789012345"));
}

// Only a voided range (102) has its processed file; a refusal, or a range voided before in whole (563) or
// in part (256), voids nothing here and is reported.
TEST_F(Inutilizacao, ProcessedFileOnlyForAVoidedRange) {
    servicos({{QStringLiteral("NfeInutilizacao_4.00"), QStringLiteral("inu-102.xml")}});
    inutilizar();
    EXPECT_EQ(servico().cStat, 102);
    EXPECT_EQ(servico().Protocolo, QStringLiteral("135260000000200"));
    // State 35, year 26, the issuer's CNPJ, model 55, series 001 and the range 10 to 12. The
    // service's ID carries the "ID" prefix, the file name does not.
    const QString id = QStringLiteral("35261122233300018155001000000010000000012");
    EXPECT_EQ(servico().ID, QStringLiteral("ID") + id);
    EXPECT_EQ(QFileInfo(servico().NomeArquivo).fileName(), id + QStringLiteral("-procInutNFe.xml"));
    EXPECT_TRUE(servico().NomeArquivo.contains(QLatin1String(kCNPJ))) << "separated by the issuer";
    EXPECT_EQ(arquivosInu(), QStringList{servico().NomeArquivo});

    // The request as sent is the schema's, signed; the file holds it and the answer.
    const QString enviado = QString::fromUtf8(pedido(QStringLiteral("inu-102.xml")));
    const qsizetype a = enviado.indexOf(QLatin1String("<inutNFe"));
    const qsizetype b = enviado.indexOf(QLatin1String("</inutNFe>"));
    ASSERT_GE(a, 0);
    // Cuts the request out of its SOAP envelope, since the schema describes inutNFe alone; 10 is
    // the length of "</inutNFe>".
    const QString inut = enviado.mid(a, b + 10 - a);
    QString erro;
    EXPECT_TRUE(
        nfe.SSL().Validar(inut, ortaga::test::nfeSchemasDir() + QStringLiteral("/inutNFe_v4.00.xsd"), erro))
        << erro.toStdString();
    const QString proc = QString::fromUtf8(lerBytes(servico().NomeArquivo));
    EXPECT_TRUE(
        proc.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe "
                                       "versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">")));
    // The signed request must be in the file character for character, because reformatting it
    // could break the signature.
    EXPECT_TRUE(proc.contains(inut));
    EXPECT_TRUE(proc.contains(QLatin1String("<retInutNFe")));
    TRetInutNFe lido;
    // The reader of the answer also accepts the whole processed file, not just a bare retInutNFe.
    lido.XmlRetorno = proc;
    ASSERT_TRUE(lido.LerXml());
    EXPECT_EQ(lido.nProt, QStringLiteral("135260000000200"));
    EXPECT_EQ(lido.nNFFin, 12);

    for (const char* resposta : {"inu-563.xml", "inu-256.xml"}) {
        SCOPED_TRACE(resposta);
        // Removes the file left by the previous voiding, which would otherwise be counted against
        // the refusal.
        QDir(pasta.path() + QStringLiteral("/Inu")).removeRecursively();
        servicos({{QStringLiteral("NfeInutilizacao_4.00"), QLatin1String(resposta)}});
        const QString m = mensagem([&] { inutilizar(); });
        EXPECT_TRUE(m.startsWith(QStringLiteral("Rejeição: "))) << m.toStdString();
        // The expected code comes from the file name: characters 4 to 6 of "inu-563.xml" are 563.
        EXPECT_EQ(servico().cStat, QString::fromLatin1(resposta).mid(4, 3).toInt());
        // The same service object succeeded earlier, so these checks also prove that a refusal
        // clears the name and the XML of the last success.
        EXPECT_TRUE(servico().NomeArquivo.isEmpty());
        EXPECT_TRUE(servico().XML_ProcInutNFe.isEmpty());
        EXPECT_TRUE(arquivosInu().isEmpty());
    }
}

class ConsultaCadastro : public SefazLocal {
protected:
    TNFeConsultaCadastro& servico() { return *nfe.WebServices().ConsultaCadastro; }
};

// Setting one identifier drops the one set before, so the CNPJ removes the IE. An empty CPF counts
// as not set and leaves the CNPJ in place.
TEST_F(ConsultaCadastro, OneIdentifierIsSent) {
    TNFeConsultaCadastro& s = servico();
    s.SetIE(QStringLiteral("131234567"));
    s.SetCNPJ(QLatin1String(kCNPJ));
    EXPECT_TRUE(s.IE().isEmpty());
    s.SetCPF(QString());
    EXPECT_EQ(s.CNPJ(), QLatin1String(kCNPJ));
    EXPECT_TRUE(s.CPF().isEmpty());
}

// Mato Grosso's service of layout 4.00 takes its own body element and the message wrapped once more; the
// usual element comes back after the call.
TEST_F(ConsultaCadastro, MatoGrossoWrapsTheMessage) {
    servicos({{QStringLiteral("NfeConsultaCadastro_4.00"), QStringLiteral("cad-112.xml")}});
    TNFeConsultaCadastro& s = servico();
    // A lower-case state still selects the Mato Grosso form, and it is sent as typed, in lower
    // case.
    s.UF = QStringLiteral("mt");
    s.SetCNPJ(QLatin1String(kCNPJ));
    ASSERT_TRUE(s.Executar());
    const QByteArray enviado = pedido(QStringLiteral("cad-112.xml"));
    EXPECT_TRUE(enviado.contains(
        "<soap12:Body><consultaCadastro xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
        "CadConsultaCadastro4\"><nfeDadosMsg><ConsCad xmlns=\"http://www.portalfiscal.inf.br/"
        "nfe\" versao=\"2.00\"><infCons><xServ>CONS-CAD</xServ><UF>mt</UF><CNPJ>" +
        QByteArray(kCNPJ) + "</CNPJ></infCons></ConsCad></nfeDadosMsg></consultaCadastro>"))
        << enviado.toStdString();
    EXPECT_EQ(s.BodyElement, QStringLiteral("nfeDadosMsg"));
    EXPECT_EQ(s.cStat, 112);
    ASSERT_EQ(s.RetConsCad.InfCad.size(), 2);
    EXPECT_EQ(s.RetConsCad.InfCad[1].IE, QStringLiteral("139876543"));
    EXPECT_EQ(s.cUF, 51);
}

TEST_F(ConsultaCadastro, EmptyStateAsksTheConfiguredOne) {
    servicos({{QStringLiteral("NfeConsultaCadastro_4.00"), QStringLiteral("cad-259.xml")}});
    TNFeConsultaCadastro& s = servico();
    s.SetCPF(QStringLiteral("12345678909"));
    // A refused lookup returns false and leaves its code and text in cStat and Msg; it does not
    // throw as a refused voiding does.
    EXPECT_FALSE(s.Executar());
    const QByteArray enviado = pedido(QStringLiteral("cad-259.xml"));
    EXPECT_TRUE(enviado.contains("<soap12:Body><nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
                                 "CadConsultaCadastro4\"><ConsCad "))
        << enviado.toStdString();
    EXPECT_TRUE(enviado.contains("<UF>SP</UF><CPF>12345678909</CPF>"));
    EXPECT_EQ(s.cStat, 259);
    EXPECT_EQ(s.Msg, QStringLiteral("Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"));
}

} // namespace
