/*
 * Feeds TCTeXmlReader with XML text and checks what it leaves in a TCTe: field values, list sizes,
 * protocol data and the verification result, or the text of the exception when reading has to
 * stop. The input is either a fixture, bare through dado or enveloped through processado, or a
 * minimal document assembled by cte, with norm and modal nesting content inside it. Readings
 * expected to succeed go through lerCTe; those expected to fail go through falha or catch the
 * exception in the test. Tables of cases run under SCOPED_TRACE so that a failure names its row.
 * Tests share no state, as each reading fills a fresh TCTe.
 */
#include "CTeTestSupport.h"
#include "OrtaCTeConhecimentos.h"
#include "OrtaCTeXmlReader.h"

#include <QRegularExpression>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using ortaga::Currency;

using namespace ortaga::fiscal;

using namespace ortaga::fiscal::cte;
using namespace ctetest;

namespace {

// Expected amounts are written as decimal text with a point and parsed, so no binary floating
// point enters the comparisons. The text has to be one that Currency::parse accepts, because the
// result is unwrapped at once.
Currency dinheiro(const char* texto) {
    return Currency::parse(QLatin1String(texto)).value();
}

// The reader gets a plain pointer and is gone on return, while the filled document passes to the
// caller. EXPECT_TRUE is not fatal: if LerXml returns false, the failure is recorded and the
// caller still receives the document as far as it was filled. An exception goes straight through
// to the test.
std::unique_ptr<TCTe> lerCTe(const QString& xml) {
    auto cte = std::make_unique<TCTe>();
    TCTeXmlReader leitor(cte.get());
    leitor.Arquivo = xml;
    EXPECT_TRUE(leitor.LerXml());
    return cte;
}

// The message of the failure of reading `xml`; empty when it reads.
QString falha(const QString& xml) {
    TCTe cte;
    TCTeXmlReader leitor(&cte);
    leitor.Arquivo = xml;
    try {
        // The boolean result is not looked at, so the empty text means that nothing of type
        // EOrtaException was thrown. Other exception types leave this function and fail the test.
        leitor.LerXml();
    } catch (const EOrtaException& e) {
        return e.mensagem();
    }
    return {};
}

// A small road CT-e; `ide` and `corpo` are spliced in (ide tags after modal, groups after ide).
QString cte(const QString& corpo = QString(), const QString& ide = QString(), const char* tpCTe = "0",
            const char* versao = "4.00") {
    // The markers are numbered by argument, not by position: %1 is the body after ide, %2 the
    // extra ide tags, %3 tpCTe and %4 versao. The four go in through one arg call, which
    // substitutes in a single pass, so a percent sign inside the body is never taken for a marker.
    // The result has no signature and no protocol.
    return QStringLiteral(
               "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte versao=\"%4\" "
               "Id=\"CTe35250311222333000181570010000001231123456787\"><ide><cUF>35</cUF><CFOP>6353</CFOP>"
               "<mod>57</mod><serie>1</serie><nCT>000123</nCT><dhEmi>2025-03-10T14:05:00-03:00</dhEmi>"
               "<tpImp>1</tpImp><tpEmis>1</tpEmis><tpAmb>2</tpAmb><tpCTe>%3</tpCTe><procEmi>0</procEmi>"
               "<modal>01</modal>%2</ide>%1</infCte></CTe>")
        .arg(corpo, ide, QLatin1String(tpCTe), QLatin1String(versao));
}

// The result is meant to be passed to cte as corpo, alone or joined to sibling groups such as imp.
QString norm(const QString& conteudo) {
    return QStringLiteral("<infCTeNorm>") + conteudo + QStringLiteral("</infCTeNorm>");
}

// Already includes the norm wrapping, giving infCTeNorm with infModal inside. A case that also
// needs something beside infModal has to call norm and write infModal itself, as the dangerous
// goods case does.
QString modal(const QString& conteudo) {
    return norm(QStringLiteral("<infModal versaoModal=\"4.00\">") + conteudo + QStringLiteral("</infModal>"));
}

// ---- Every model, bare and enveloped

struct Modelo {
    const char* fixture;
    // Name of the document element. It is passed to processado and also forms the alternative
    // envelope name, as in "proc" followed by "CTe".
    const char* documento;
    // Runs on the bare reading and on both enveloped ones, so a check belongs in it only if the
    // envelope cannot change the answer. Protocol, signature and verification are therefore
    // checked in the test itself.
    std::function<void(const TCTe&)> confere;
};

// The ASSERT lines guard the Items calls that follow them. In a void helper a failed ASSERT leaves
// just this function: the remaining checks here are skipped and the calling test goes on.
void confereRodo(const TCTe& c) {
    EXPECT_EQ(c.ide.modelo, 57);
    EXPECT_EQ(c.ide.nCT, 123);
    EXPECT_EQ(c.ide.CFOP, 6353);
    EXPECT_EQ(c.ide.retira, TpcteRetira::rtNao);
    EXPECT_EQ(c.ide.indIEToma, TindIEDest::inContribuinte);
    EXPECT_EQ(c.ide.toma03.Toma, TpcteTomador::tmRemetente);
    EXPECT_EQ(c.compl_.fluxo.pass.Count(), 2);
    // TipoData and the tpPer inside comData are separate values and differ here, tdNaData against
    // tdAteData, so neither can be filled by copying the other.
    EXPECT_EQ(c.compl_.Entrega.TipoData, TpcteTipoDataPeriodo::tdNaData);
    EXPECT_EQ(c.compl_.Entrega.comData.tpPer, TpcteTipoDataPeriodo::tdAteData);
    EXPECT_EQ(c.compl_.Entrega.comData.dProg, QDate(2025, 3, 12));
    EXPECT_EQ(c.compl_.Entrega.TipoHora, TpcteTipoHorarioIntervalo::thNoIntervalo);
    EXPECT_EQ(c.compl_.Entrega.noInter.hIni, QTime(8, 0));
    EXPECT_EQ(c.compl_.Entrega.noInter.hFim, QTime(17, 30));
    ASSERT_EQ(c.compl_.ObsCont.Count(), 2);
    EXPECT_EQ(c.compl_.ObsCont.Items(1).xCampo, QStringLiteral("SETOR"));
    EXPECT_EQ(c.compl_.ObsCont.Items(1).xTexto, QStringLiteral("EXPEDICAO"));
    EXPECT_EQ(c.emit_.CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(c.emit_.CRT, TCRT::crtRegimeNormal);
    EXPECT_EQ(c.emit_.enderEmit.CEP, 1001000);
    EXPECT_EQ(c.rem.enderReme.cPais, 1058);
    EXPECT_EQ(c.dest.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(c.vPrest.vTPrest, dinheiro("1234.56"));
    ASSERT_EQ(c.vPrest.Comp.Count(), 2);
    EXPECT_EQ(c.vPrest.Comp.Items(1).vComp, dinheiro("234.56"));
    EXPECT_EQ(c.imp.ICMS.SituTrib, TCSTIcms::cst00);
    EXPECT_EQ(c.imp.ICMS.ICMS00.vICMS, dinheiro("148.15"));
    EXPECT_EQ(c.imp.vTotTrib, dinheiro("200.10"));
    const TInfCTeNorm& n = c.infCTeNorm;
    ASSERT_EQ(n.infCarga.infQ.Count(), 2);
    EXPECT_EQ(n.infCarga.infQ.Items(0).cUnid, TUnidMed::uKG);
    EXPECT_EQ(n.infCarga.infQ.Items(0).qCarga, dinheiro("1520.5"));
    ASSERT_EQ(n.infDoc.infNFe.Count(), 2);
    const TInfNFeCollectionItem& nfe = n.infDoc.infNFe.Items(0);
    ASSERT_EQ(nfe.infUnidTransp.Count(), 1);
    EXPECT_EQ(nfe.infUnidTransp.Items(0).qtdRat, dinheiro("1.5"));
    ASSERT_EQ(nfe.infUnidTransp.Items(0).infUnidCarga.Count(), 1);
    EXPECT_EQ(nfe.infUnidTransp.Items(0).infUnidCarga.Items(0).lacUnidCarga.Count(), 2);
    // The cargo unit belongs to the transport unit. Finding it directly under the invoice as well
    // would mean that a nested group had been read at two levels.
    EXPECT_EQ(nfe.infUnidCarga.Count(), 0);
    // The second invoice has no transport unit, which shows that the first one's list does not
    // carry over to the next item.
    EXPECT_EQ(n.infDoc.infNFe.Items(1).infUnidTransp.Count(), 0);
    EXPECT_EQ(n.rodo.RNTRC, QStringLiteral("12345678"));
    EXPECT_EQ(n.rodo.lota, TpcteLotacao::ltNao);
    ASSERT_EQ(n.rodo.occ.Count(), 1);
    EXPECT_EQ(n.rodo.occ.Items(0).nOcc, 77);
    EXPECT_EQ(n.rodo.occ.Items(0).emiOcc.UF, QStringLiteral("SP"));
    EXPECT_EQ(n.cobr.fat.vLiq, dinheiro("1224.56"));
    ASSERT_EQ(n.cobr.dup.Count(), 1);
    // In this model billing lives under infCTeNorm, and the member of the same name at the root
    // stays empty. The simplified CT-e is the reverse, as confereSimp expects.
    EXPECT_EQ(c.cobr.dup.Count(), 0);
    ASSERT_EQ(c.autXML.Count(), 2);
    EXPECT_EQ(c.autXML.Items(1).CNPJCPF, QStringLiteral("98765432100"));
    EXPECT_EQ(c.infRespTec.xContato, QStringLiteral("SUPORTE ORTAGA"));
    // The ampersand must arrive decoded, and checking the end of the text also shows that nothing
    // trails the address.
    EXPECT_TRUE(c.infCTeSupl.qrCodCTe.endsWith(QStringLiteral("787&tpAmb=2")));
}

// Here the taker is read into toma, and the modal data into rodoOS instead of rodo.
void confereOS(const TCTe& c) {
    EXPECT_EQ(c.ide.modelo, 67);
    EXPECT_EQ(c.ide.tpServ, TpcteTipoServico::tsTranspPessoas);
    EXPECT_EQ(c.ide.indIEToma, TindIEDest::inNaoContribuinte);
    ASSERT_EQ(c.ide.infPercurso.Count(), 1);
    EXPECT_EQ(c.toma.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(c.toma.enderToma.xMun, QStringLiteral("SAO PAULO"));
    EXPECT_EQ(c.imp.ICMS.SituTrib, TCSTIcms::cst41);
    EXPECT_EQ(c.imp.infTribFed.vCOFINS, dinheiro("105"));
    EXPECT_EQ(c.infCTeNorm.infServico.qCarga, dinheiro("40"));
    ASSERT_EQ(c.infCTeNorm.infDocRef.Count(), 1);
    EXPECT_EQ(c.infCTeNorm.infDocRef.Items(0).vDoc, dinheiro("100"));
    ASSERT_EQ(c.infCTeNorm.seg.Count(), 1);
    EXPECT_EQ(c.infCTeNorm.seg.Items(0).respSeg, TpcteRspSeg::rsEmitenteCTe);
    EXPECT_EQ(c.infCTeNorm.rodoOS.TAF, QStringLiteral("123456789012"));
    EXPECT_EQ(c.infCTeNorm.rodoOS.veic.placa, QStringLiteral("ABC1D23"));
    EXPECT_EQ(c.infCTeNorm.rodoOS.infFretamento.tpFretamento, TtpFretamento::tfEventual);
    // Offsets are in seconds, so three hours west of UTC is -10800. Only the offset is compared,
    // not the moment.
    EXPECT_EQ(c.infCTeNorm.rodoOS.infFretamento.dhViagem.offsetFromUtc(), -3 * 3600);
}

void confereGTVe(const TCTe& c) {
    EXPECT_EQ(c.ide.tpCTe, TpcteTipoCTe::tcGTVe);
    EXPECT_EQ(c.ide.tpServ, TpcteTipoServico::tsGTV);
    // Compares the time of day alone; neither the date nor the zone is checked.
    EXPECT_EQ(c.ide.dhChegadaDest.time(), QTime(11, 30));
    EXPECT_EQ(c.rem.xNome, QStringLiteral("BANCO REMETENTE SA"));
    EXPECT_EQ(c.destino.xMun, QStringLiteral("CAMPINAS"));
    EXPECT_EQ(c.detGTV.qCarga, dinheiro("10.5"));
    ASSERT_EQ(c.detGTV.infEspecie.Count(), 2);
    EXPECT_EQ(c.detGTV.infEspecie.Items(1).tpEspecie, TEspecie::teMoeda);
    EXPECT_EQ(c.detGTV.infEspecie.Items(1).tpNumerario, TtpNumerario::tnEstrangeiro);
    EXPECT_EQ(c.detGTV.infEspecie.Items(1).vEspecie, dinheiro("2500.5"));
    EXPECT_EQ(c.detGTV.infVeiculo.Count(), 1);
    // A default Currency is the amount of a field that nothing filled, so this document is
    // expected to end without a service total.
    EXPECT_EQ(c.vPrest.vTPrest, Currency());
}

// The simplified document keeps cargo, modal and billing in members at the root of TCTe. The
// checks come in pairs, the root member filled and its counterpart under infCTeNorm empty, because
// code that looks only under infCTeNorm finds nothing for this model.
void confereSimp(const TCTe& c) {
    EXPECT_EQ(c.ide.tpCTe, TpcteTipoCTe::tcCTeSimp);
    EXPECT_EQ(c.toma.Toma, TpcteTomador::tmOutros);
    EXPECT_EQ(c.toma.ISUF, QStringLiteral("123456789"));
    EXPECT_EQ(c.infCarga.proPred, QStringLiteral("BEBIDAS"));
    EXPECT_TRUE(c.infCTeNorm.infCarga.proPred.isEmpty());
    ASSERT_EQ(c.det.Count(), 2);
    EXPECT_EQ(c.det.Items(0).Comp.Count(), 1);
    ASSERT_EQ(c.det.Items(0).infNFe.Count(), 1);
    EXPECT_EQ(c.det.Items(0).infNFe.Items(0).chave,
              QStringLiteral("35250322333444000181550010000045141000045148"));
    ASSERT_EQ(c.det.Items(1).infdocAnt.Count(), 1);
    EXPECT_EQ(c.det.Items(1).infdocAnt.Items(0).tpPrest, TtpPrest::tpParcial);
    ASSERT_EQ(c.det.Items(1).infdocAnt.Items(0).infNFeTranspParcial.Count(), 2);
    // Both partial keys sit under one earlier document. Checking the second one proves that the
    // list grows instead of its first item being overwritten.
    EXPECT_EQ(c.det.Items(1).infdocAnt.Items(0).infNFeTranspParcial.Items(1).chNFe,
              QStringLiteral("35250322333444000181550010000045161000045159"));
    EXPECT_EQ(c.infModal.rodo.RNTRC, QStringLiteral("12345678"));
    EXPECT_TRUE(c.infCTeNorm.rodo.RNTRC.isEmpty());
    EXPECT_EQ(c.cobr.fat.nFat, QStringLiteral("FAT-321"));
    EXPECT_TRUE(c.infCTeNorm.cobr.fat.nFat.isEmpty());
    EXPECT_EQ(c.imp.ICMS.SituTrib, TCSTIcms::cstICMSSN);
    EXPECT_EQ(c.imp.ICMS.ICMSSN.indSN, 1);
    EXPECT_EQ(c.total.vTRec, dinheiro("750"));
}

// Each fixture is read bare, in its usual envelope and in an envelope with another name. The
// content checks must agree for all three, while protocol and authorisation depend on the
// envelope.
TEST(LeitorCTe, EveryModelReadsBareAndEnveloped) {
    const Modelo modelos[] = {
        {"cte-rodo.xml", "CTe", confereRodo},
        {"cteos.xml", "CTeOS", confereOS},
        {"gtve.xml", "GTVe", confereGTVe},
        {"ctesimp.xml", "CTeSimp", confereSimp},
    };
    for (const Modelo& m : modelos) {
        SCOPED_TRACE(m.fixture);
        const auto bare = lerCTe(dado(QLatin1String(m.fixture)));
        m.confere(*bare);
        EXPECT_EQ(bare->ide.dhEmi.offsetFromUtc(), -3 * 3600);
        // With no envelope the protocol members keep their defaults: empty text, status 0 and an
        // invalid date. A status of 0 therefore means that no protocol was read.
        EXPECT_TRUE(bare->procCTe.nProt.isEmpty());
        EXPECT_EQ(bare->procCTe.cStat, 0);
        EXPECT_FALSE(bare->procCTe.dhRecbto.isValid());
        EXPECT_EQ(bare->Verificacao, TVerificacaoCTe::vcNaoVerificado);
        EXPECT_FALSE(CTeAutorizado(*bare));

        // Called without a status, processado yields a protocol with cStat 100. The authorisation
        // test passes 110 explicitly.
        const auto env = lerCTe(processado(QLatin1String(m.fixture), QLatin1String(m.documento)));
        m.confere(*env);
        EXPECT_EQ(env->procCTe.nProt, QStringLiteral("135250000000001"));
        EXPECT_EQ(env->procCTe.cStat, 100);
        EXPECT_EQ(env->procCTe.tpAmb, TOrtaTipoAmbiente::taHomologacao);
        EXPECT_EQ(env->procCTe.dhRecbto,
                  QDateTime(QDate(2025, 3, 10), QTime(14, 6, 10), Qt::OffsetFromUTC, -3 * 3600));
        // The signature names what it signs by a fragment, "#" followed by the Id of infCte. This
        // is the tie between the signature and this very document.
        EXPECT_EQ(env->signature.URI, QLatin1Char('#') + env->infCTe.Id);
        EXPECT_EQ(env->Verificacao, TVerificacaoCTe::vcVerificado) << env->MotivoVerificacao.toStdString();
        EXPECT_TRUE(CTeAutorizado(*env));

        // The same envelope spelt "proc" and the document's name, as some issuers' archives hold it.
        QString grafia = processado(QLatin1String(m.fixture), QLatin1String(m.documento));
        // Finds the envelope's name in the text. "Proc" with a capital P must follow at least one
        // letter, so a tag such as procEmi does not match, and the space or ">" at the end makes
        // the capture stop at the whole name.
        const QRegularExpressionMatch raiz =
            QRegularExpression(QStringLiteral("<([A-Za-z]+Proc[A-Za-z]*)[\\s>]")).match(grafia);
        ASSERT_TRUE(raiz.hasMatch());
        const QString nova = QStringLiteral("proc") + QLatin1String(m.documento);
        // The opening tag is matched without its end so that its attributes survive. That pattern
        // cannot touch the closing tag, where a slash follows "<", hence the second replacement.
        // Only the envelope is renamed and the signed content stays as it was, so the document
        // must still count as authorised.
        grafia.replace(QLatin1Char('<') + raiz.captured(1), QLatin1Char('<') + nova)
            .replace(QStringLiteral("</") + raiz.captured(1) + QLatin1Char('>'),
                     QStringLiteral("</") + nova + QLatin1Char('>'));
        const auto outra = lerCTe(grafia);
        m.confere(*outra);
        EXPECT_EQ(outra->procCTe.nProt, QStringLiteral("135250000000001"));
        EXPECT_TRUE(CTeAutorizado(*outra)) << outra->MotivoVerificacao.toStdString();
        // The same text also goes in through the component's own loading, to show that the
        // alternative spelling is accepted there too and that the protocol's status reaches the
        // first item.
        TOrtaCTe componente;
        ASSERT_TRUE(componente.Conhecimentos().LoadFromString(grafia));
        EXPECT_EQ(componente.Conhecimentos()[0].cStat(), 100);
    }
}

// A read CT-e counts as authorised only when its signature verifies and the protocol's digest is its own.
TEST(LeitorCTe, AuthorisationCountsOnlyWhenSignatureAndProtocolMatch) {
    const QString bom = processado(QStringLiteral("cte-rodo.xml"), QStringLiteral("CTe"));
    // Cut out of the envelope instead of being written here, so the replacement below finds it
    // whatever digest the fixture yields.
    const QString outroDigest = entre(bom, QStringLiteral("<digVal>"), QStringLiteral("</digVal>"));
    struct Caso {
        const char* oque;
        QString xml;
        // A fragment to look for in MotivoVerificacao, not the whole message. It holds accented
        // letters, so it is converted with fromUtf8.
        const char* motivo;
    };
    QString trocado = bom;
    // Changes the protocol's digest and leaves the signed document alone, so the reason expected
    // is about the protocol and not about the signature.
    trocado.replace(QStringLiteral("<digVal>") + outroDigest,
                    QStringLiteral("<digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA="));
    // Each row breaks one link of the chain and leaves the rest: the signed content, the
    // protocol's digest, the Id the signature refers to, or the presence of a protocol. The
    // expected reason tells which link was found broken.
    const Caso casos[] = {
        {"content changed after signing",
         QString(bom).replace(QStringLiteral("MARIA DESTINATARIA"), QStringLiteral("OUTRA PESSOA")),
         "Assinatura"},
        {"protocol of another document", trocado, "protocolo"},
        {"signature of another Id",
         QString(bom).replace(QStringLiteral("<Reference URI=\"#CTe3525"),
                              QStringLiteral("<Reference URI=\"#CTe9925")),
         "não se refere"},
        {"no protocol", dado(QStringLiteral("cte-rodo.xml")), "sem protocolo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oque);
        // lerCTe expects LerXml to return true even here. Failing verification does not fail the
        // reading: the document is filled as usual, and a caller must ask CTeAutorizado before
        // relying on it.
        const auto lido = lerCTe(c.xml);
        EXPECT_EQ(lido->Verificacao, TVerificacaoCTe::vcNaoVerificado);
        EXPECT_FALSE(CTeAutorizado(*lido));
        EXPECT_TRUE(lido->MotivoVerificacao.contains(QString::fromUtf8(c.motivo)))
            << lido->MotivoVerificacao.toStdString();
    }
    // A verified protocol that is not an authorisation.
    const auto denegado = lerCTe(processado(QStringLiteral("cte-rodo.xml"), QStringLiteral("CTe"), 110));
    // Verification and authorisation are separate answers. With status 110 the protocol does
    // belong to the document, so Verificacao is vcVerificado, yet CTeAutorizado is false. Testing
    // Verificacao alone would let such a document pass for an authorised one.
    EXPECT_EQ(denegado->Verificacao, TVerificacaoCTe::vcVerificado);
    EXPECT_FALSE(CTeAutorizado(*denegado));
}

// The protocol comes from the envelope only; the authority's message sits in infFisco beside infProt.
TEST(LeitorCTe, ProtocolOfTheEnvelope) {
    // cStat is 100 and cMsg is 200, so a mix-up between infProt and its sibling infFisco would
    // show in the checks below.
    const QString protocolo = QStringLiteral(
        "<protCTe versao=\"4.00\"><infProt "
        "Id=\"CTe135250000000001\"><tpAmb>1</tpAmb><verAplic>SVRS</verAplic>"
        "<chCTe>35250311222333000181570020000003211456789015</chCTe><dhRecbto>2025-03-13T19:50:00Z</dhRecbto>"
        "<nProt>135250000000001</nProt><digVal>AA==</digVal><cStat>100</cStat><xMotivo>Autorizado</xMotivo>"
        "</infProt><infFisco><cMsg>200</cMsg><xMsg>Mensagem da SEFAZ</xMsg></infFisco></protCTe>");
    const QString arquivo = dado(QStringLiteral("ctesimp.xml"));
    // Starts at the document element and drops whatever precedes it. An XML declaration is allowed
    // only at the very start of a text, so keeping one would make the envelope ill-formed.
    const QString simp = arquivo.mid(arquivo.indexOf(QStringLiteral("<CTeSimp")));
    // Both names the simplified envelope has had in the published layouts.
    for (const char* envelope : {"cteSimpProc", "cteProcSimp"}) {
        SCOPED_TRACE(envelope);
        // The arg calls apply to the opening and closing tags before the pieces are joined, so the
        // document in the middle is not searched for markers.
        const auto c =
            lerCTe(QStringLiteral("<%1 xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">")
                       .arg(QLatin1String(envelope)) +
                   simp + protocolo + QStringLiteral("</%1>").arg(QLatin1String(envelope)));
        // Comes from the document and not from the protocol, so it shows that the content was
        // found under this envelope name.
        EXPECT_EQ(c->ide.nCT, 321);
        EXPECT_EQ(c->procCTe.tpAmb, TOrtaTipoAmbiente::taProducao);
        EXPECT_EQ(c->procCTe.verAplic, QStringLiteral("SVRS"));
        EXPECT_EQ(c->procCTe.chCTe, QStringLiteral("35250311222333000181570020000003211456789015"));
        // The Z suffix gives a UTC moment, 19:50, with no shift to local time.
        EXPECT_EQ(c->procCTe.dhRecbto, QDateTime(QDate(2025, 3, 13), QTime(19, 50), Qt::UTC));
        EXPECT_EQ(c->procCTe.digVal, QStringLiteral("AA=="));
        EXPECT_EQ(c->procCTe.cStat, 100);
        EXPECT_EQ(c->procCTe.cMsg, 200);
        EXPECT_EQ(c->procCTe.xMsg, QStringLiteral("Mensagem da SEFAZ"));
        // Not signed: no authorisation to count on.
        EXPECT_FALSE(CTeAutorizado(*c));
    }
    // An envelope whose protocol has no infProt leaves the protocol data as it was.
    const auto semInfProt =
        lerCTe(QStringLiteral("<cteSimpProc>") + simp + QStringLiteral("<protCTe/></cteSimpProc>"));
    // An empty protCTe ends up like a missing one: status 0 and the same reason as a document
    // without an envelope.
    EXPECT_EQ(semInfProt->procCTe.cStat, 0);
    EXPECT_TRUE(semInfProt->MotivoVerificacao.contains(QStringLiteral("sem protocolo")));
}

// Failures of the outer frame: no text, too much text, a wrong root, or an infCte without usable
// Id and versao. They are told apart by their exact messages.
TEST(LeitorCTe, FrameFailures) {
    // Has an Id but no versao. It serves the table and also the checks after the loop, which
    // depend on the Id being present.
    const QString semVersao =
        QStringLiteral("<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte Id=\"CTe1\"/></CTe>");
    struct Caso {
        const char* oque;
        QString xml;
        const char* mensagem;
    };
    // The oversized row holds exactly TamanhoMaximo spaces, and the eleven characters of the two
    // tags take it just past the limit. The NF-e row is well-formed and complete in Id and versao,
    // so only its root can cause the refusal.
    const Caso casos[] = {
        {"empty text", QString(), "Arquivo Xml do CTe não carregado."},
        {"an NF-e",
         QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe Id=\"NFe1\" "
                        "versao=\"4.00\"/>"
                        "</NFe></nfeProc>"),
         "Arquivo Xml incorreto."},
        {"envelope without document", QStringLiteral("<cteProc><protCTe/></cteProc>"),
         "Arquivo Xml incorreto."},
        {"no Id", QStringLiteral("<CTe><infCte versao=\"4.00\"/></CTe>"), "Não encontrei o atributo: Id."},
        {"no versao", semVersao, "Não encontrei o atributo: versão."},
        {"versao not a number", QStringLiteral("<CTe><infCte Id=\"CTe1\" versao=\"quatro\"/></CTe>"),
         "'quatro' não é um número válido"},
        {"too large",
         QStringLiteral("<CTe>") + QString(TCTeXmlReader::TamanhoMaximo, QLatin1Char(' ')) +
             QStringLiteral("</CTe>"),
         "Arquivo Xml do CTe maior que o limite de 2 MB."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oque);
        // Exact comparison. As falha returns the empty text for a document that reads, a case that
        // wrongly succeeds fails here too.
        EXPECT_EQ(falha(c.xml), QString::fromUtf8(c.mensagem));
    }

    TCTe cte;
    TCTeXmlReader leitor(&cte);
    leitor.Arquivo = semVersao;
    EXPECT_THROW(leitor.LerXml(), EOrtaException);
    // Id is stored before versao is looked for, and the exception does not undo it. After a failed
    // reading the target can be partly filled, so its content should not be used.
    EXPECT_EQ(cte.infCTe.Id, QStringLiteral("CTe1"));

    // The constructor takes a null target; the complaint comes from LerXml.
    TCTeXmlReader semDestino(nullptr);
    semDestino.Arquivo = semVersao;
    try {
        semDestino.LerXml();
        // Needed because without an exception the catch block, and the message check in it, would
        // be skipped and the test would pass.
        ADD_FAILURE() << "no target";
    } catch (const EOrtaException& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Destino não informado, informe a classe [TCTe] de destino."));
    }
}

// Entities are not expanded and a document type declaration is refused (entity bombs, external entities).
TEST(LeitorCTe, DocumentTypeDeclarationIsRefused) {
    // Three forms of declaration: an entity defined inline, an entity pointing to a local file,
    // and an outside definition placed after an XML declaration and a comment. The last one shows
    // that the refusal does not depend on the declaration opening the text.
    const QString ataques[] = {
        QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE CTe [<!ENTITY nome \"EMPRESA FALSA\">]>") +
            cte(QStringLiteral("<emit><CNPJ>11222333000181</CNPJ><xNome>&nome;</xNome></emit>")),
        QStringLiteral("<!DOCTYPE CTe [<!ENTITY arq SYSTEM \"file:///etc/passwd\">]>") +
            cte(QStringLiteral("<emit><xNome>&arq;</xNome></emit>")),
        QStringLiteral(
            "<?xml version=\"1.0\"?>\n<!-- nota -->\n<!DOCTYPE CTe SYSTEM \"http://example.com/cte.dtd\">") +
            cte(QStringLiteral("<emit><xNome>X</xNome></emit>")),
    };
    for (const QString& xml : ataques) {
        TCTe c;
        TCTeXmlReader leitor(&c);
        leitor.Arquivo = xml;
        EXPECT_THROW(leitor.LerXml(), EOrtaXmlException);
        // The refusal comes before emit is filled: not even the plain "X" of the last text reaches
        // the target, let alone an entity's value.
        EXPECT_TRUE(c.emit_.xNome.isEmpty());
    }
    // The words inside the document are only text.
    const auto c = lerCTe(cte(QStringLiteral("<compl><xObs><![CDATA[<!DOCTYPE x>]]></xObs></compl>")));
    // Inside CDATA the same characters are ordinary content. Searching the whole text for the word
    // DOCTYPE would wrongly refuse this document.
    EXPECT_EQ(c->compl_.xObs, QStringLiteral("<!DOCTYPE x>"));
}

// For these tags an unknown code throws instead of falling back to a default, as tpCTe does in
// ValuesAndCodesAsWritten. A new strict code deserves a row here.
TEST(LeitorCTe, StrictCodesStopTheReading) {
    // A complete, valid vehicle. The owner's case adds prop to it, so that tpProp is the only
    // thing left to fail.
    const QString veic =
        QStringLiteral("<veic><placa>ABC1234</placa><tpRod>01</tpRod><tpCar>02</tpCar></veic>");
    struct Caso {
        const char* oque;
        QString xml;
        // The whole message, with the enumeration's type and the code as written. When the tag is
        // absent the code is the empty text, so the message ends right after the colon and space,
        // or shows a pair of quotes with nothing between them.
        const char* mensagem;
    };
    // Several rows pair a bad code with a missing one, and the message tells which step stopped.
    // cUnid is first converted to an integer, so its absence gives the integer error, while "07"
    // converts and then fails as a member of TUnidMed. The date row has a correct form but names
    // 30 February, which shows that the calendar is checked as well.
    const Caso casos[] = {
        {"indIEToma", cte({}, QStringLiteral("<indIEToma>4</indIEToma>")),
         "Valor string inválido para TindIEDest: 4"},
        {"tpAmb", cte().replace(QStringLiteral("<tpAmb>2"), QStringLiteral("<tpAmb>3")),
         "Valor string inválido para TOrtaTipoAmbiente: 3"},
        {"ICMS CST", cte(QStringLiteral("<imp><ICMS><ICMS00><CST>99</CST></ICMS00></ICMS></imp>")),
         "Valor string inválido para TCSTIcms: 99"},
        {"paper invoice model", cte(norm(QStringLiteral("<infDoc><infNF><mod>55</mod></infNF></infDoc>"))),
         "Valor string inválido para TpcteModeloNF: 55"},
        {"vehicle without tpRod",
         cte(modal(QStringLiteral("<rodo><veic><placa>ABC1234</placa><tpCar>02</tpCar></veic></rodo>"))),
         "Valor string inválido para TTipoRodado: "},
        {"owner's tpProp",
         cte(modal(QStringLiteral("<rodo>") +
                   QString(veic).replace(QStringLiteral("</veic>"),
                                         QStringLiteral("<prop><tpProp>7</tpProp></prop></veic>")) +
                   QStringLiteral("</rodo>"))),
         "Valor string inválido para TtpProp: 7"},
        {"tpNav", cte(modal(QStringLiteral("<aquav><tpNav>2</tpNav></aquav>"))),
         "Valor string inválido para TTipoNavegacao: 2"},
        {"classDuto", cte(modal(QStringLiteral("<duto><classDuto>4</classDuto></duto>"))),
         "Valor string inválido para TclassDuto: 4"},
        {"indAlteraToma",
         cte(norm(QStringLiteral("<infCteSub><indAlteraToma>2</indAlteraToma></infCteSub>"))),
         "Valor string inválido para TIndicador: 2"},
        {"IBS/CBS CST", cte(QStringLiteral("<imp><IBSCBS><CST>999</CST></IBSCBS></imp>")),
         "Valor string inválido para TCSTIBSCBS: 999"},
        {"transport unit",
         cte(norm(QStringLiteral("<infDoc><infNFe><chave>1</chave><infUnidTransp/></infNFe></infDoc>"))),
         "Valor string inválido para TUnidTransp: "},
        {"CFOP absent", cte().replace(QStringLiteral("<CFOP>6353</CFOP>"), QString()),
         "'' não é um número inteiro válido"},
        {"cUnid absent", cte(norm(QStringLiteral("<infCarga><infQ><qCarga>1</qCarga></infQ></infCarga>"))),
         "'' não é um número inteiro válido"},
        {"cUnid past the last unit",
         cte(norm(QStringLiteral("<infCarga><infQ><cUnid>07</cUnid></infQ></infCarga>"))),
         "Valor string inválido para TUnidMed: 07"},
        {"pgto without nPag",
         cte(QStringLiteral("<pgtoVinc><pgto><tpMeioPgto>01</tpMeioPgto></pgto></pgtoVinc>")),
         "'' não é um número inteiro válido"},
        {"date", cte({}, QStringLiteral("<dhCont>2025-02-30T10:00:00-03:00</dhCont>")),
         "'2025-02-30T10:00:00-03:00' não é uma data válida"},
        {"CPF of twelve digits",
         cte(QStringLiteral("<dest><CPF>123456789090</CPF><xNome>MARIA</xNome></dest>")),
         "Tag <CPF> com conteúdo inválido: 123456789090 (o CPF tem 11 dígitos)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oque);
        EXPECT_EQ(falha(c.xml), QString::fromUtf8(c.mensagem));
    }
    // Strict codes that accept the empty text, and optional strict tags that are absent.
    EXPECT_EQ(falha(cte(modal(QStringLiteral("<duto><classDuto/></duto><aquav/>")))), QString());
}

// The same wall clock time is read with an offset, with Z and with no zone. The clock reading must
// stay as written in all three; only the zone attached to it differs.
TEST(LeitorCTe, ZoneOffsetsAreKept) {
    const auto menos3 = lerCTe(cte());
    const auto utc = lerCTe(cte().replace(QStringLiteral("14:05:00-03:00"), QStringLiteral("14:05:00Z")));
    const auto semFuso = lerCTe(cte().replace(QStringLiteral("14:05:00-03:00"), QStringLiteral("14:05:00")));
    for (const QDateTime& d : {menos3->ide.dhEmi, utc->ide.dhEmi, semFuso->ide.dhEmi}) {
        EXPECT_EQ(d.date(), QDate(2025, 3, 10));
        EXPECT_EQ(d.time(), QTime(14, 5));
    }
    EXPECT_EQ(menos3->ide.dhEmi.offsetFromUtc(), -3 * 3600);
    EXPECT_EQ(utc->ide.dhEmi.timeSpec(), Qt::UTC);
    // QDateTime compares moments, not clock readings: 14:05 at -03:00 is 17:05 in UTC, while the
    // other one is 14:05 in UTC.
    EXPECT_NE(menos3->ide.dhEmi, utc->ide.dhEmi);
    EXPECT_EQ(menos3->ide.dhEmi.toUTC(), QDateTime(QDate(2025, 3, 10), QTime(17, 5), Qt::UTC));
    // Without a zone the value is local time, so its moment depends on the machine that runs the
    // test. That is why only the date, the time and the kind of zone are checked for it.
    EXPECT_EQ(semFuso->ide.dhEmi.timeSpec(), Qt::LocalTime);
}

// The tolerant side of the reader: a comma as decimal sign, punctuation in numbers, empty tags,
// unknown codes and missing groups all give a value without stopping.
TEST(LeitorCTe, ValuesAndCodesAsWritten) {
    const auto c = lerCTe(cte(
        QStringLiteral(
            "<emit><CNPJ></CNPJ><CPF>12345678909</CPF><enderEmit><cMun>35-03</cMun></enderEmit></emit>"
            "<imp><ICMS><ICMS00><CST>00</CST><vBC>1.234,56</vBC></ICMS00><ICMSSN><CST>90</CST>"
            "<indSN>1</indSN></ICMSSN></ICMS><vTotTrib>12.345</vTotTrib><IBSCBS><CST>000</CST>"
            "<cClassTrib>000001</cClassTrib><gIBSCBS><vBC>100.00</vBC><gIBSUF><pIBSUF>0.1000</pIBSUF>"
            "<gRed><pRedAliq>20</pRedAliq></gRed><vIBSUF>0.10</vIBSUF></gIBSUF></gIBSCBS></IBSCBS></imp>"),
        QStringLiteral("<gCompraGov><tpEnteGov>1</tpEnteGov><pRedutor>10.5</pRedutor><tpOperGov>2</tpOperGov>"
                       "<refDFeAnt>A</refDFeAnt><refDFeAnt>B</refDFeAnt></gCompraGov>"),
        "9", "3,00"));
    // versao was written "3,00", so the comma is taken as the decimal sign.
    EXPECT_EQ(c->infCTe.versao, 3.0);
    EXPECT_EQ(c->ide.nCT, 123);
    EXPECT_EQ(c->ide.tpCTe, TpcteTipoCTe::tcNormal); // an unknown code reads as the first member
    EXPECT_EQ(c->ide.indGlobalizado, TIndicador::tiNao);
    // Neither retira nor indGlobalizado is in the text, yet their defaults point opposite ways: a
    // missing retira reads as rtSim, a missing indGlobalizado as tiNao.
    EXPECT_EQ(c->ide.retira, TpcteRetira::rtSim);
    // The CNPJ tag is present but empty, so the CPF is taken, and it is stored in the member named
    // CNPJ. Code using that member must be ready for eleven digits.
    EXPECT_EQ(c->emit_.CNPJ, QStringLiteral("12345678909"));
    // Characters other than digits are dropped before the conversion: "35-03" becomes 3503.
    EXPECT_EQ(c->emit_.enderEmit.cMun, 3503);
    // With both signs present the point groups thousands and the comma is the decimal sign, so
    // "1.234,56" is 1234.56. A lone point is decimal: vTotTrib, written "12.345", stays 12.345 and
    // does not become twelve thousand.
    EXPECT_EQ(c->imp.ICMS.ICMS00.vBC, dinheiro("1234.56"));
    EXPECT_EQ(c->imp.ICMS.SituTrib, TCSTIcms::cstICMSSN); // the last group read decides
    EXPECT_EQ(c->imp.vTotTrib, dinheiro("12.345"));
    const TgIBSCBS& g = c->imp.IBSCBS.gIBSCBS;
    EXPECT_EQ(g.gIBSUF.pIBS, dinheiro("0.1"));
    EXPECT_EQ(g.gIBSUF.gRed.pRedAliq, dinheiro("20"));
    // The reduction of 20 was written under gIBSUF alone. The municipal group and gCBS are absent
    // and keep their default amounts, so nothing leaks between the sibling groups.
    EXPECT_EQ(g.gIBSMun.gRed.pRedAliq, Currency());
    EXPECT_EQ(g.gCBS.pCBS, Currency());
    EXPECT_EQ(c->ide.gCompraGov.tpOperGov, TtpOperGov::togRecebimentoPag);
    EXPECT_EQ(c->ide.gCompraGov.pRedutor, dinheiro("10.5"));
    ASSERT_EQ(c->ide.gCompraGov.refDFe.Count(), 2);
    EXPECT_EQ(c->ide.gCompraGov.refDFe.Items(1).refDFeAnt, QStringLiteral("B"));
}

// Groups the model holds and a reprint or resend needs: relief values, benefit codes, dangerous goods of both
// places, wagons, the simplified CT-e's taker role.
TEST(LeitorCTe, EveryGroupOfTheModelIsRead) {
    const auto c = lerCTe(cte(
        QStringLiteral("<imp><ICMS><ICMS20><CST>20</CST><pRedBC>10.00</pRedBC><vICMSDeson>12.34</vICMSDeson>"
                       "<cBenef>SP123456</cBenef></ICMS20><ICMS45><CST>00</CST><vICMSDeson>1.50</vICMSDeson>"
                       "<cBenef>SP000001</cBenef></ICMS45></ICMS></imp>") +
        norm(QStringLiteral(
            "<infModal versaoModal=\"2.00\"><aereo><nMinu>123</nMinu><natCarga><xDime>10X20X30</xDime>"
            "<cInfManu>02</cInfManu><cInfManu>11</cInfManu><cInfManu>99</cInfManu></natCarga>"
            "<peri><nONU>1203</nONU><qTotEmb>2 TAMBORES</qTotEmb><infTotAP><qTotProd>200</qTotProd>"
            "<uniAP>3</uniAP></infTotAP></peri></aereo><ferrov><tpTraf>0</tpTraf><detVag><nVag>12345"
            "</nVag><cap>60.5</cap><tpVag>HFE</tpVag><pesoR>40.25</pesoR><pesoBC>41</pesoBC></detVag>"
            "<detVag><nVag>67890</nVag></detVag></ferrov></infModal>"
            "<peri><nONU>1993</nONU><xNomeAE>LIQUIDO INFLAMAVEL</xNomeAE><xClaRisco>3</xClaRisco>"
            "<grEmb>II</grEmb><qTotProd>100 L</qTotProd><qVolTipo>5 GALOES</qVolTipo>"
            "<pontoFulgor>23 C</pontoFulgor></peri>"))));
    const TICMS& icms = c->imp.ICMS;
    EXPECT_EQ(icms.ICMS20.vICMSDeson, dinheiro("12.34"));
    EXPECT_EQ(icms.ICMS20.cBenef, QStringLiteral("SP123456"));
    // CST 00 is kept in the ICMS45 group itself even though it does not change SituTrib, which
    // stays at the cst20 set by the ICMS20 group.
    EXPECT_EQ(icms.ICMS45.CST, TCSTIcms::cst00);
    EXPECT_EQ(icms.SituTrib, TCSTIcms::cst20); // ICMS45 with CST 00 leaves it
    EXPECT_EQ(icms.ICMS45.vICMSDeson, dinheiro("1.5"));
    EXPECT_EQ(icms.ICMS45.cBenef, QStringLiteral("SP000001"));

    const TAereo& aereo = c->infCTeNorm.aereo;
    ASSERT_EQ(aereo.natCarga.cinfManu.Count(), 3);
    // The codes 02, 11 and 99 are mapped by value. The gap between 11 and 99 shows that a code
    // cannot be turned into a member by its position.
    EXPECT_EQ(aereo.natCarga.cinfManu.Items(0).nInfManu, TpInfManu::imAPCDEA);
    EXPECT_EQ(aereo.natCarga.cinfManu.Items(1).nInfManu, TpInfManu::imPI966);
    EXPECT_EQ(aereo.natCarga.cinfManu.Items(2).nInfManu, TpInfManu::imOUTRO);
    ASSERT_EQ(aereo.peri.Count(), 1);
    EXPECT_EQ(aereo.peri.Items(0).qTotEmb, QStringLiteral("2 TAMBORES"));
    // qTotProd and uniAP are written inside infTotAP but land directly on the peri item, without a
    // level of their own.
    EXPECT_EQ(aereo.peri.Items(0).qTotProd, QStringLiteral("200"));
    EXPECT_EQ(aereo.peri.Items(0).uniAP, TpUniMed::umLitros);

    const TFerrov& ferrov = c->infCTeNorm.ferrov;
    // The second wagon carries nothing but its number, so the other wagon tags may be missing
    // without stopping the reading.
    ASSERT_EQ(ferrov.detVag.Count(), 2);
    EXPECT_EQ(ferrov.detVag.Items(0).nVag, 12345);
    EXPECT_EQ(ferrov.detVag.Items(0).cap, dinheiro("60.5"));
    EXPECT_EQ(ferrov.detVag.Items(0).tpVag, QStringLiteral("HFE"));
    EXPECT_EQ(ferrov.detVag.Items(0).pesoBC, dinheiro("41"));

    // This list is the peri placed directly under infCTeNorm, apart from the one inside aereo. The
    // numbers differ, 1993 here and 1203 there, so a swap would show.
    ASSERT_EQ(c->infCTeNorm.peri.Count(), 1);
    const TPeriCollectionItem& peri = c->infCTeNorm.peri.Items(0);
    EXPECT_EQ(peri.nONU, QStringLiteral("1993"));
    EXPECT_EQ(peri.xNomeAE, QStringLiteral("LIQUIDO INFLAMAVEL"));
    EXPECT_EQ(peri.xClaRisco, QStringLiteral("3"));
    EXPECT_EQ(peri.grEmb, QStringLiteral("II"));
    // Quantities here are text because they carry their unit, as in "100 L"; parsing them as
    // numbers would lose it.
    EXPECT_EQ(peri.qTotProd, QStringLiteral("100 L"));
    EXPECT_EQ(peri.qVolTipo, QStringLiteral("5 GALOES"));
    EXPECT_EQ(peri.pontoFulgor, QStringLiteral("23 C"));
}

// The simplified CT-e's total carries vTotDFe; without the tag the value read from imp stands.
TEST(LeitorCTe, TotalOfTheSimplifiedDocument) {
    // Present in every case, so that the result tells whether the tag in total replaced this 50 or
    // left it alone.
    const QString imp = QStringLiteral("<imp><vTotDFe>50.00</vTotDFe></imp>");
    struct Caso {
        const char* tpCTe;
        QString total;
        const char* esperado;
    };
    // With tpCTe 5 a missing tag leaves 50 and a present one gives 100. With tpCTe 6 the tag is
    // present and still ignored, so the result is 50: the replacement depends on the document type
    // as well as on the tag.
    const Caso casos[] = {
        {"5", QStringLiteral("<total><vTPrest>10</vTPrest><vTRec>10</vTRec></total>"), "50"},
        {"5",
         QStringLiteral("<total><vTPrest>10</vTPrest><vTRec>10</vTRec><vTotDFe>100.00</vTotDFe></total>"),
         "100"},
        {"6",
         QStringLiteral("<total><vTPrest>10</vTPrest><vTRec>10</vTRec><vTotDFe>100.00</vTotDFe></total>"),
         "50"},
    };
    for (const Caso& c : casos) {
        // The total is added to the trace because two rows share tpCTe 5.
        SCOPED_TRACE(c.tpCTe + c.total.toStdString());
        const auto lido = lerCTe(cte(imp + c.total, {}, c.tpCTe));
        // vTPrest is read whatever the type, so the exception for type 6 concerns vTotDFe alone.
        // That value is stored in imp, not in total.
        EXPECT_EQ(lido->total.vTPrest, dinheiro("10"));
        EXPECT_EQ(lido->imp.vTotDFe, dinheiro(c.esperado));
    }
}

TEST(LeitorCTe, ListsAndTextsAsWritten) {
    // infCTeSupl stands outside infCte, where cte has no slot for it, so it is spliced in by
    // replacing the closing tags. Its CDATA markers are escaped and reach the reader as plain
    // characters, which it has to strip from the address itself.
    const auto c = lerCTe(
        cte(QStringLiteral(
                "<infCteComp><chCTe>A</chCTe></infCteComp><infCteComp><chCTe>B</chCTe></infCteComp>"
                "<pgtoVinc><pgto nPag=\" 1 \" idTransacao=\"  TX-9  \"><tpMeioPgto>17</tpMeioPgto>"
                "<CNPJBasePSP>01234567</CNPJBasePSP></pgto></pgtoVinc>"
                "<infRespTec><CNPJ>44555666000181</CNPJ><idCSRT>01</idCSRT></infRespTec>") +
            norm(QStringLiteral(
                "<infDoc><infNF><mod>04</mod><nDoc>1</nDoc></infNF><infNF><mod>01</mod>"
                "<infUnidTransp><tpUnidTransp>1</tpUnidTransp><infUnidCarga><tpUnidCarga>1</tpUnidCarga>"
                "<lacUnidCarga><nLacre>X</nLacre></lacUnidCarga><lacUnidCarga><nLacre>Y</nLacre>"
                "</lacUnidCarga></infUnidCarga></infUnidTransp></infNF><infNFe><chNFe>CHAVE</chNFe>"
                "</infNFe></infDoc><seg><respSeg>5</respSeg></seg><seg><respSeg>0</respSeg></seg>"
                "<infCteSub><chCte>S</chCte></infCteSub>")))
            .replace(QStringLiteral("</infCte></CTe>"),
                     QStringLiteral("</infCte><infCTeSupl><qrCodCTe>&lt;![CDATA[https://qr?chCTe=1]]&gt;"
                                    "</qrCodCTe></infCTeSupl></CTe>")));
    // cte writes layout 4.00 by default, and there each infCteComp becomes an item of infCteComp10
    // while the single member stays empty. The 3.00 reading at the end expects the opposite, so a
    // consumer has to look at the one its layout fills.
    EXPECT_TRUE(c->infCteComp.chave.isEmpty());
    ASSERT_EQ(c->infCteComp10.Count(), 2);
    EXPECT_EQ(c->infCteComp10.Items(1).chCTe, QStringLiteral("B"));
    ASSERT_EQ(c->pgtoVinc.pgto.Count(), 1);
    // Attribute values are trimmed: " 1 " converts to 1, and idTransacao loses its outer spaces.
    EXPECT_EQ(c->pgtoVinc.pgto.Items(0).nPag, 1);
    EXPECT_EQ(c->pgtoVinc.pgto.Items(0).idTransacao, QStringLiteral("TX-9"));
    // Kept as text, so the leading zero survives. idCSRT is a number, and its "01" becomes 1.
    EXPECT_EQ(c->pgtoVinc.pgto.Items(0).CNPJBasePSP, QStringLiteral("01234567"));
    EXPECT_EQ(c->infRespTec.idCSRT, 1);
    const TInfDoc& doc = c->infCTeNorm.infDoc;
    ASSERT_EQ(doc.infNF.Count(), 2);
    EXPECT_EQ(doc.infNF.Items(0).modelo, TpcteModeloNF::moNFProdutor);
    EXPECT_EQ(doc.infNF.Items(0).infUnidTransp.Count(), 0);
    EXPECT_EQ(doc.infNF.Items(1).infUnidTransp.Items(0).infUnidCarga.Items(0).lacUnidCarga.Count(), 2);
    // This invoice has its key in chNFe, where other documents here use chave. Both tags feed the
    // same member.
    EXPECT_EQ(doc.infNFe.Items(0).chave, QStringLiteral("CHAVE"));
    EXPECT_EQ(c->infCTeNorm.seg.Count(), 2);
    // A missing indAlteraToma gives tiNao, although a wrong code in the same tag stops the
    // reading.
    EXPECT_EQ(c->infCTeNorm.infCteSub.indAlteraToma, TIndicador::tiNao);
    EXPECT_EQ(c->infCTeSupl.qrCodCTe, QStringLiteral("https://qr?chCTe=1"));

    // Layout 3.00: the first complemented key only.
    const auto v3 =
        lerCTe(cte(QStringLiteral("<infCteComp><chCTe>A</chCTe></infCteComp><infCteComp><chCTe>B</chCTe>"
                                  "</infCteComp>"),
                   {}, "1", "3.00"));
    // For the older layout the second key, B, is not kept anywhere: the single member holds A and
    // the list stays empty.
    EXPECT_EQ(v3->infCteComp.chave, QStringLiteral("A"));
    EXPECT_EQ(v3->infCteComp10.Count(), 0);
}

} // namespace
