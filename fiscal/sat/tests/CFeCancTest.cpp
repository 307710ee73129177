/*
 * Checks the CF-e cancellation document in both directions: writing the request sent to the SAT,
 * and reading the SAT's answer and writing it out again. GerarXML(true) gives the short request
 * and GerarXML(false) the complete document. pedidoDe builds a request from a sale, and sample
 * files give the expected bytes. The remaining tests cover the clearing methods and the refusals,
 * where a failed read must leave the earlier document as it was.
 */
#include "CFeCanc.h"
#include "Exemplos.h"

#include <gtest/gtest.h>

using namespace ortaga::fiscal;

using namespace ortaga::fiscal::sat;
using namespace ortaga::fiscal::sat::teste;

namespace {

// The request as the SAT component builds it from the sale being cancelled.
void pedidoDe(const TCFe& venda, TCFeCanc& canc) {
    // Starts from an empty document, so nothing of an earlier cancellation can enter the request.
    canc.Clear();
    canc.infCFe.versao = venda.infCFe.versao;
    // The sale holds its key as bare digits, while chCanc carries the "CFe" prefix.
    canc.infCFe.chCanc = QStringLiteral("CFe") + venda.infCFe.ID;
    // The date and time in infCFe are those of the sale being cancelled; the cancellation's own
    // moment belongs in ide, as the answer read below shows with 14:30:00 against 14:45:12.
    canc.infCFe.dEmi = venda.ide.dEmi;
    canc.infCFe.hEmi = venda.ide.hEmi;
    canc.ide.CNPJ = venda.ide.CNPJ;
    canc.ide.signAC = venda.ide.signAC;
    canc.ide.numeroCaixa = venda.ide.numeroCaixa;
    // Copied for every version; whether the consumer is written is decided when the XML is
    // generated.
    canc.Dest.CNPJCPF = venda.Dest.CNPJCPF;
}

TEST(CFeCancelamento, PedidoDoLayout008IgualAoArquivo) {
    TCFe venda;
    venda.SetXMLString(arquivo("cfe-sat-008.xml"));
    TCFeCanc canc;
    pedidoDe(venda, canc);
    const QByteArray esperado = arquivo("canc-pedido-008.xml");
    // Compared byte for byte, so the order of the elements, the blanks and the padding count too.
    // AsXMLString() must then give the same text.
    EXPECT_EQ(canc.GerarXML(true), esperado);
    EXPECT_EQ(canc.AsXMLString(), esperado);
}

TEST(CFeCancelamento, PedidoAntesDe007LevaOConsumidor) {
    TCFe venda;
    venda.SetXMLString(arquivo("cfe-sat-008.xml"));
    // Lowered before pedidoDe, which copies the version into the request. With 0.06 the consumer
    // goes inside dest, between emit and total.
    venda.infCFe.versao = valor("0.06");
    TCFeCanc canc;
    pedidoDe(venda, canc);
    const QString xml = QString::fromUtf8(canc.GerarXML(true));
    EXPECT_TRUE(xml.contains(QStringLiteral("</emit><dest><CPF>52998224725</CPF></dest><total></total>")))
        << xml.toStdString();
}

TEST(CFeCancelamento, RespostaDoSATCampoACampo) {
    const QByteArray xml = arquivo("canc-sat-008.xml");
    TCFeCanc canc;
    // A leftover entry from before the read. The count of 1 expected below shows that reading
    // replaces the list and does not add to it.
    canc.InfAdic.obsFisco.New().xCampo = QStringLiteral("anterior");
    canc.SetXMLString(xml);
    const canc::Tide& ide = canc.ide;
    // All the fields are joined into one string, so a single comparison covers them and a failure
    // shows which place differs.
    const QString lido = QStringList{canc.infCFe.ID,
                                     canc.infCFe.chCanc,
                                     canc.infCFe.versao.toString(2),
                                     canc.infCFe.dEmi.toString(Qt::ISODate),
                                     canc.infCFe.hEmi.toString(Qt::ISODate),
                                     QString::number(ide.cUF),
                                     QString::number(ide.cNF),
                                     QString::number(ide.modelo),
                                     QString::number(ide.nserieSAT),
                                     QString::number(ide.nCFe),
                                     ide.hEmi.toString(Qt::ISODate),
                                     QString::number(ide.cDV),
                                     ide.CNPJ,
                                     ide.assinaturaQRCODE,
                                     QString::number(ide.numeroCaixa),
                                     canc.Emit.CNPJ,
                                     canc.Emit.xNome,
                                     canc.Emit.IM,
                                     canc.Emit.EnderEmit.nro,
                                     QString::number(canc.Emit.EnderEmit.CEP),
                                     canc.Dest.CNPJCPF,
                                     canc.Total.vCFe.toString(2),
                                     QString::number(canc.InfAdic.obsFisco.Count()),
                                     canc.InfAdic.obsFisco.Items(0).xCampo,
                                     canc.InfAdic.obsFisco.Items(0).xTexto,
                                     canc.Signature.URI,
                                     canc.Signature.SignatureValue}
                             .join(QLatin1Char('|'));
    // Reading strips "CFe" from the document's own key but keeps it in chCanc. Numbers lose their
    // leading zeros: the serial 000123456 becomes 123456 and the CEP 01001000 becomes 1001000. The
    // first time is the sale's, the second the cancellation's.
    EXPECT_EQ(lido,
              QStringLiteral("35240507345182000181590001234560001241122333|"
                             "CFe35240507345182000181590001234560001236543237|0.08|2024-05-10|14:30:00|"
                             "35|112233|59|123456|124|14:45:12|3|11222333000181|QRCODE+CANCELAMENTO==|1|"
                             "07345182000181|MERCEARIA E POSTO BOA VISTA LTDA|12345|005|1001000|52998224725|"
                             "66.73|1|xCampo1|xTexto1|#CFe35240507345182000181590001234560001241122333|"
                             "YXNzaW5hZG8="));
    // After a read the original text comes back unchanged, not a newly generated one.
    EXPECT_EQ(canc.AsXMLString(), xml);
}

TEST(CFeCancelamento, DocumentoCompleto) {
    TCFeCanc canc;
    canc.SetXMLString(arquivo("canc-sat-008.xml"));
    // Blanks and points have to go, and the nine digits left are filled with blanks to 12 places:
    // "123456789   ".
    canc.Emit.IE = QStringLiteral(" 123.456.789 ");
    // The complete form is generated from the fields, so the change to IE shows in it.
    const QString xml = QString::fromUtf8(canc.GerarXML(false));
    // These parts fix the widths restored on writing: serial 9 digits, number 6, CEP 8. The double
    // blanks between the attributes of infCFe are part of the expected text.
    for (const char* parte :
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc><infCFe versao=\"0.08\"  "
          "Id=\"35240507345182000181590001234560001241122333\"  "
          "chCanc=\"CFe35240507345182000181590001234560001236543237\">"
          "<dEmi>20240510</dEmi><hEmi>143000</hEmi><ide><cUF>35</cUF><cNF>112233</cNF><mod>59</mod>"
          "<nserieSAT>000123456</nserieSAT><nCFe>000124</nCFe><dEmi>20240510</dEmi><hEmi>144512</"
          "hEmi><cDV>3</cDV>",
          "<CEP>01001000</CEP></enderEmit><IE>123456789   </IE><IM>12345</IM></emit>",
          "<dest><CPF>52998224725</CPF></dest><total><vCFe>66.73</vCFe></total><infAdic><obsFisco "
          "xCampo=\"xCampo1\">"
          "<xTexto>xTexto1</xTexto></obsFisco></infAdic></infCFe><Signature",
          "<Reference URI=\"35240507345182000181590001234560001241122333\">"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(parte))) << parte << "\n" << xml.toStdString();

    // The complete form reads back into the same document.
    TCFeCanc relido;
    relido.SetXMLString(xml.toUtf8());
    // Writing, reading and writing again must give the same bytes, so the stripped key prefix and
    // the padded fields survive the round trip.
    EXPECT_EQ(relido.GerarXML(false), xml.toUtf8());
}

TEST(CFeCancelamento, OnzeObservacoesGeramAlertaMasSaoEscritas) {
    TCFeCanc canc;
    // One more than the ten that the group admits.
    for (int i = 1; i <= 11; ++i) {
        TobsFiscoCollectionItem& o = canc.InfAdic.obsFisco.New();
        o.xCampo = QStringLiteral("campo%1").arg(i);
        o.xTexto = QStringLiteral("texto");
    }
    TCFeCancW w(canc);
    // False reports that there are alerts, yet the XML is complete: all eleven entries are
    // written, and the alert names the group and its maximum.
    EXPECT_FALSE(w.GerarXml(false));
    EXPECT_EQ(w.Gerador.ArquivoFormatoXML.count(QStringLiteral("<obsFisco xCampo=")), 11);
    EXPECT_TRUE(w.Gerador.ListaDeAlertas.join(QLatin1Char('\n'))
                    .contains(QStringLiteral(
                        "ID:Z03/obsFisco(Observações de interesse do Fisco) - Número de ocorrências "
                        "maior que o máximo permitido - Máximo 10")));
    // The request leaves the group empty.
    w.GerarXml(true);
    // The same entries are left out of a request, where only the empty infAdic element remains.
    EXPECT_TRUE(
        w.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<total></total><infAdic></infAdic></infCFe>")));
}

TEST(CFeCancelamento, LimpezaDaSessaoGuardaOsDadosFixos) {
    TCFeCanc canc;
    canc.SetXMLString(arquivo("canc-sat-008.xml"));
    canc.NomeArquivo = QStringLiteral("x.xml");
    // ClearSessao() keeps what stays the same from one document to the next: state, model, serial,
    // CNPJ, signature of the application and cash register number. The rest of the document is
    // emptied, with the original XML and the file name.
    canc.ClearSessao();
    EXPECT_EQ(QStringList({QString::number(canc.ide.cUF), QString::number(canc.ide.modelo),
                           QString::number(canc.ide.nserieSAT), canc.ide.CNPJ,
                           QString::number(canc.ide.numeroCaixa)})
                  .join(QLatin1Char('|')),
              QStringLiteral("35|59|123456|11222333000181|1"));
    EXPECT_FALSE(canc.ide.signAC.isEmpty());
    // One sum covers the three numbers of the finished cancellation, all of which must be back at
    // zero.
    EXPECT_EQ(canc.ide.nCFe + canc.ide.cNF + canc.ide.cDV, 0);
    EXPECT_TRUE(canc.ide.dEmi.isNull() && canc.ide.assinaturaQRCODE.isEmpty() && canc.Dest.CNPJCPF.isEmpty());
    EXPECT_TRUE(canc.Total.vCFe.isZero());
    EXPECT_EQ(canc.InfAdic.obsFisco.Count(), 0);
    EXPECT_TRUE(canc.Signature.DigestValue.isEmpty() && canc.XMLOriginal().isEmpty() &&
                canc.NomeArquivo.isEmpty());

    // Clear() goes further and drops the fixed data as well: the state is written as 00 and the
    // version as 0.00. With no original text left, AsXMLString() generates the XML from the empty
    // fields.
    canc.Clear();
    EXPECT_TRUE(canc.AsXMLString().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc><infCFe "
                                              "versao=\"0.00\"  Id=\"\"  chCanc=\"\"><ide><cUF>00</cUF>"));
}

TEST(CFeCancelamento, XmlComDoctypeRecusado) {
    TCFeCanc canc;
    // A good document is read first, so that the refusal can be shown to leave it untouched.
    canc.SetXMLString(arquivo("canc-sat-008.xml"));
    // The entity would supply the key. Text with a DOCTYPE is refused as a whole, before any field
    // changes.
    EXPECT_THROW(
        canc.SetXMLString("<!DOCTYPE CFeCanc [<!ENTITY e \"x\">]><CFeCanc><infCFe Id=\"&e;\"/></CFeCanc>"),
        EOrtaException);
    EXPECT_EQ(canc.infCFe.ID, QStringLiteral("35240507345182000181590001234560001241122333"));
    EXPECT_EQ(canc.XMLOriginal(), arquivo("canc-sat-008.xml"));
}

// The published authorised-cancellation layout breaks the start tag of infCFe over lines: the key, the
// version and chCanc are read all the same; a cancellation without chCanc, or an answer without its own
// key, is refused.
TEST(CFeCancelamento, AtributosEmLinhasSeparadasEChavesObrigatorias) {
    const QByteArray original = arquivo("canc-sat-008.xml");
    QByteArray quebrado = original;
    // The three breaks differ on purpose, LF and CRLF with indentation, so that the attributes are
    // found after any of these blanks.
    quebrado.replace("<infCFe Id=", "<infCFe\n  Id=");
    quebrado.replace("\" chCanc=", "\"\r\n  chCanc=");
    quebrado.replace("\" versao=\"0.08\">", "\"\n  versao=\"0.08\">");
    // replace() does nothing when its text is not found. Should the sample file change its
    // attribute order, the test would compare the original with itself; this stops it.
    ASSERT_NE(quebrado, original);
    TCFeCanc lido;
    lido.SetXMLString(quebrado);
    TCFeCanc referencia;
    referencia.SetXMLString(original);
    EXPECT_EQ(lido.infCFe.ID, QStringLiteral("35240507345182000181590001234560001241122333"));
    EXPECT_EQ(lido.infCFe.chCanc, QStringLiteral("CFe35240507345182000181590001234560001236543237"));
    EXPECT_EQ(lido.infCFe.versao.toString(2), QStringLiteral("0.08"));
    // The generated forms are compared, not the texts read, because AsXMLString() would return
    // each original with its own line breaks.
    EXPECT_EQ(lido.GerarXML(false), referencia.GerarXML(false));

    QByteArray semChCanc = original;
    semChCanc.replace(" chCanc=\"CFe35240507345182000181590001234560001236543237\"", "");
    QByteArray semId = original;
    semId.replace("Id=\"CFe35240507345182000181590001234560001241122333\" ", "");
    // Each text lacks one of the two keys: first chCanc, then the document's own Id.
    for (const QByteArray& texto : {semChCanc, semId}) {
        ASSERT_NE(texto, original);
        TCFeCanc canc;
        canc.SetXMLString(original);
        EXPECT_THROW(canc.SetXMLString(texto), EOrtaException);
        // Both the stored text and the fields must still be those of the good document, so a
        // failed read changes neither.
        EXPECT_EQ(canc.XMLOriginal(), original);
        EXPECT_EQ(canc.infCFe.ID, QStringLiteral("35240507345182000181590001234560001241122333"));
    }
}

} // namespace
