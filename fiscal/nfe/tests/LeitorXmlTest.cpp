/*
 * Feeds XML text to ler and compares the string it returns, and the TNFe it fills, with expected
 * values. The text "<sem exceção>" is the one mensagem gives when nothing is raised; other
 * expected strings are an error message or its beginning. Inputs start from the sample documents
 * that nfe1, dados and protocolo load, which the tests wrap, cut or edit with QString::replace
 * before reading. The expected numbers and names repeat what those samples hold, so a changed
 * sample needs changes here as well.
 */
#include "NFeTeste.h"
#include "NFeTesteComum.h"

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

using namespace nfeteste;

TEST(LeitorXml, ProcessedDocumentFillsTheProtocolUnderEitherRootName) {
    for (const char* raiz : {"nfeProc", "procNFe"}) {
        TNFe nfe;
        // ASSERT rather than EXPECT, because the field checks below mean nothing after a failed
        // read. It leaves the whole test, so the streamed root name tells which pass failed.
        ASSERT_EQ(ler(nfeProc(nfe1(), protocolo(), raiz), nfe), QStringLiteral("<sem exceção>")) << raiz;
        EXPECT_EQ(nfe.infNFe.ID, QStringLiteral("NFe") + QLatin1String(kChave1));
        EXPECT_EQ(nfe.infNFe.Versao, ortaga::Decimal<2>::fromInt(4));
        EXPECT_EQ(nfe.procNFe.nProt, QStringLiteral("135260000000001"));
        EXPECT_EQ(nfe.procNFe.cStat, 100);
        EXPECT_EQ(nfe.procNFe.xMotivo, QStringLiteral("Autorizado o uso da NF-e"));
        EXPECT_EQ(nfe.procNFe.digVal, QStringLiteral("qUxbvVXDoyNe5fJ7mxcBK9cCk9g="));
        EXPECT_EQ(nfe.procNFe.chNFe, QLatin1String(kChave1));
        EXPECT_EQ(nfe.procNFe.tpAmb, TOrtaTipoAmbiente::taHomologacao);
        // The offset is in seconds: -10800 is three hours behind UTC. QDateTime compares moments,
        // so this holds for any spelling of 13:16:02 UTC; the identification test checks clock
        // time and offset separately.
        EXPECT_EQ(nfe.procNFe.dhRecbto,
                  QDateTime(QDate(2026, 12, 1), QTime(10, 16, 2), Qt::OffsetFromUTC, -10800));
        EXPECT_EQ(nfe.Ide.nNF, 1234);
        EXPECT_EQ(nfe.Emit.CNPJCPF, QStringLiteral("12345678000195"));
        EXPECT_EQ(nfe.signature.DigestValue, QStringLiteral("qUxbvVXDoyNe5fJ7mxcBK9cCk9g="));
        EXPECT_EQ(nfe.signature.URI, QStringLiteral("#NFe") + QLatin1String(kChave1));
    }
    // A wrapper with a protocol and no document inside is accepted: the protocol is filled and the
    // document's ID stays empty.
    TNFe soProtocolo;
    EXPECT_EQ(ler(nfeProc(QString(), protocolo()), soProtocolo), QStringLiteral("<sem exceção>"));
    EXPECT_EQ(soProtocolo.procNFe.nProt, QStringLiteral("135260000000001"));
    EXPECT_TRUE(soProtocolo.infNFe.ID.isEmpty());
}

// A CPF field holding more than 11 digits is refused, naming the field: written back it would have become a
// CNPJ of someone else. Eleven digits or fewer (zeros lost on the way) are read as given.
TEST(LeitorXml, CpfOfMoreThanElevenDigitsIsRefused) {
    const QString base = nfeteste::dados("nfe-completa.xml");
    // QString::replace does nothing when the text is not found, so without this check a changed
    // sample would let the cases below read an unedited document.
    ASSERT_TRUE(base.contains(QLatin1String("<entrega><CPF>12345678909</CPF>")));
    // Twelve and thirteen digits: one is just over the limit, the other just short of the fourteen
    // of a CNPJ.
    for (const char* cpf : {"123456789090", "1234567890901"}) {
        TNFe n;
        // replace edits in place, so each case works on a copy of base. The message must quote the
        // offending digits exactly as they were given.
        EXPECT_EQ(ler(QString(base).replace(QStringLiteral("<entrega><CPF>12345678909</CPF>"),
                                            QStringLiteral("<entrega><CPF>%1</CPF>").arg(QLatin1String(cpf))),
                      n),
                  QStringLiteral("Tag <CPF> com conteúdo inválido: %1 (o CPF tem 11 dígitos)")
                      .arg(QLatin1String(cpf)));
    }
    // Ten digits, the first one dropped. The value is expected back with ten digits, not padded to
    // eleven with a zero.
    TNFe n;
    ASSERT_EQ(ler(QString(base).replace(QStringLiteral("<entrega><CPF>12345678909</CPF>"),
                                        QStringLiteral("<entrega><CPF>2345678909</CPF>")),
                  n),
              QStringLiteral("<sem exceção>"));
    EXPECT_EQ(n.Entrega.CNPJCPF, QStringLiteral("2345678909"));
}

TEST(LeitorXml, IdentificationAndIssuer) {
    QString x = nfe1();
    // Three edits are read in one pass: a numeric code of zero, a name escaped twice and an issuer
    // address without its country.
    x.replace(QLatin1String("<cNF>00001234</cNF>"), QLatin1String("<cNF>00000000</cNF>"));
    x.replace(QLatin1String("<xNome>LOJA DE TESTE LTDA</xNome>"),
              QLatin1String("<xNome>A &amp;amp; B LTDA</xNome>"));
    x.replace(QLatin1String("<cPais>1058</cPais><xPais>BRASIL</xPais>"), QString());
    TNFe nfe;
    ASSERT_EQ(ler(x, nfe), QStringLiteral("<sem exceção>"));
    const TIde& ide = nfe.Ide;
    EXPECT_EQ(ide.cUF, 35);
    // Zero in the XML is stored as -2, so a caller comparing cNF with 0 will not find this
    // document.
    EXPECT_EQ(ide.cNF, -2) << "a numeric code that really is zero";
    EXPECT_EQ(ide.natOp, QStringLiteral("VENDA DE MERCADORIA"));
    EXPECT_EQ(ide.modelo, 55);
    EXPECT_EQ(ide.serie, 1);
    EXPECT_EQ(ide.dEmi, QDateTime(QDate(2026, 12, 1), QTime(10, 15, 30), Qt::OffsetFromUTC, -10800));
    EXPECT_EQ(ide.tpNF, TTipoNFe::tnSaida);
    EXPECT_EQ(ide.idDest, TpcnDestinoOperacao::doInterna);
    EXPECT_EQ(ide.cMunFG, 3550308);
    EXPECT_EQ(ide.tpAmb, TOrtaTipoAmbiente::taHomologacao);
    EXPECT_EQ(ide.indFinal, TpcnConsumidorFinal::cfConsumidorFinal);
    EXPECT_EQ(ide.indPres, TpcnPresencaComprador::pcPresencial);
    EXPECT_EQ(ide.indPag, TpcnIndicadorPagamento::ipNenhum);
    EXPECT_EQ(ide.verProc, QStringLiteral("OrtaNFe"));
    // The XML parser turns "&amp;amp;" into "&amp;", and the reader must unescape once more to
    // reach "&".
    EXPECT_EQ(nfe.Emit.xNome, QStringLiteral("A & B LTDA")) << "an ampersand escaped twice";
    EXPECT_EQ(nfe.Emit.IE, QStringLiteral("111111111111"));
    EXPECT_EQ(nfe.Emit.CRT, TpcnCRT::crtSimplesNacional);
    EXPECT_EQ(nfe.Emit.EnderEmit.cMun, 3550308);
    // CEP is held as a number, so a leading zero is lost: 1001000 stands for 01001000.
    EXPECT_EQ(nfe.Emit.EnderEmit.CEP, 1001000);
    // Both country tags were removed from the input above, so these are the defaults a new TNFe
    // carries, left alone by the reader.
    EXPECT_EQ(nfe.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(nfe.Emit.EnderEmit.xPais, QStringLiteral("BRASIL"));

    // The clock time is kept as written, whatever the offset, and the offset with it.
    QString oeste = nfe1();
    oeste.replace(QLatin1String("10:15:30-03:00"), QLatin1String("10:15:30-04:00"));
    TNFe outro;
    ASSERT_EQ(ler(oeste, outro), QStringLiteral("<sem exceção>"));
    // Date, time and offset are compared one by one because 10:15:30-03:00 and 10:15:30-04:00 are
    // different moments, and comparing the whole QDateTime values would report them as unequal.
    EXPECT_EQ(outro.Ide.dEmi.date(), nfe.Ide.dEmi.date());
    EXPECT_EQ(outro.Ide.dEmi.time(), nfe.Ide.dEmi.time());
    EXPECT_EQ(outro.Ide.dEmi.offsetFromUtc(), -4 * 3600);
}

TEST(LeitorXml, FrameFailures) {
    // This is the whole sample. Cases below copy it and spoil one place, so the message can come
    // from that place alone.
    const QString semIde = nfe1();
    // The cases run from the outside in: no text, no infNFe element, a missing or malformed
    // attribute of it, then an unknown code in a field. The messages are compared in full, so
    // rewording one in the reader breaks its case here.
    const struct {
        QString texto;
        const char* erro;
    } casos[] = {
        {QString(), "Arquivo xml da Nfe não carregado."},
        {QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><ide/></NFe>"),
         "Arquivo xml incorreto."},
        {QString(semIde).replace(QLatin1String(" Id=\"NFe"), QLatin1String(" Chave=\"NFe")),
         "Não encontrei o atributo: Id"},
        {QString(semIde).replace(QLatin1String("versao=\"4.00\" Id"), QLatin1String("Id")),
         "Não encontrei o atributo: versao"},
        {QString(semIde).replace(QLatin1String("versao=\"4.00\" Id"), QLatin1String("versao=\"quatro\" Id")),
         "'quatro' não é um valor numérico válido"},
        {QString(semIde).replace(QLatin1String("<finNFe>1</finNFe>"),
                                 QLatin1String("<finNFe>1</finNFe><tpNFDebito>77</tpNFDebito>")),
         "Valor string inválido para TtpNFDebito: 77"},
    };
    for (const auto& c : casos) {
        // A new document for each case, so nothing read by an earlier one is carried over.
        TNFe nfe;
        EXPECT_EQ(ler(c.texto, nfe), QString::fromUtf8(c.erro));
    }
    // Whatever the root is called, it is the document when it is no processed one.
    TNFe outro;
    QString renomeado = nfe1();
    // The opening and closing tags must change together or the XML is no longer well formed. The
    // space in "<NFe " limits the match to the tag that carries attributes.
    renomeado.replace(QLatin1String("<NFe "), QLatin1String("<Documento "))
        .replace(QLatin1String("</NFe>"), QLatin1String("</Documento>"));
    EXPECT_EQ(ler(renomeado, outro), QStringLiteral("<sem exceção>"));
    EXPECT_EQ(outro.Ide.nNF, 1234);
}

TEST(LeitorXml, HostileText) {
    const QString entidade = QStringLiteral("<!DOCTYPE NFe [<!ENTITY x \"LOJA\">]>") +
                             QString(nfe1()).replace(QLatin1String("LOJA DE TESTE"), QLatin1String("&x;"));
    // Expanded, the name would be 8 x 8 x 10 = 640 letters. The size plays no part in the result:
    // a single short entity gets the same message, since the DOCTYPE itself is refused.
    QString bomba =
        QStringLiteral("<!DOCTYPE NFe [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
                       "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>");
    bomba += QString(nfe1()).replace(QLatin1String("LOJA DE TESTE"), QLatin1String("&c;"));
    for (const QString& texto : {entidade, bomba}) {
        TNFe nfe;
        EXPECT_EQ(ler(texto, nfe), OrtaXmlDom::MensagemDoctype());
        // The refusal comes before the issuer's name is stored.
        EXPECT_TRUE(nfe.Emit.xNome.isEmpty());
    }
    TNFe nfe;
    // Cut after 300 characters, the document is not well formed. Just the beginning of the message
    // is compared, leaving the detail after it free.
    EXPECT_TRUE(ler(nfe1().left(300), nfe).startsWith(QLatin1String("Erro ao ler o XML: ")));
}

TEST(LeitorXml, NfceQrCode) {
    const QString url = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=%1|2|2|1|ABC")
                            .arg(QLatin1String(kChave1));
    const QString urlChave = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta");
    // The same address in two forms: a real CDATA section, and one whose brackets were escaped. In
    // the second the parser yields the marker as plain text, "<![CDATA[...]]>", and the reader has
    // to strip it to give the bare address.
    const QString suplementos[] = {
        QStringLiteral("<infNFeSupl><qrCode><![CDATA[%1]]></qrCode><urlChave>%2</urlChave></infNFeSupl>"),
        QStringLiteral(
            "<infNFeSupl><qrCode>&lt;![CDATA[%1]]&gt;</qrCode><urlChave>%2</urlChave></infNFeSupl>"),
    };
    for (const QString& supl : suplementos) {
        QString x = nfe1();
        // The supplement goes in right after infNFe, as its sibling. The sample is a model 55
        // document, so the reader takes the supplement without asking for model 65.
        x.replace(QLatin1String("</infNFe>"), QLatin1String("</infNFe>") + supl.arg(url, urlChave));
        TNFe nfe;
        ASSERT_EQ(ler(x, nfe), QStringLiteral("<sem exceção>"));
        EXPECT_EQ(nfe.infNFeSupl.qrCode, url);
        EXPECT_EQ(nfe.infNFeSupl.urlChave, urlChave);
    }
}
