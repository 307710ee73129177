/*
 * Fills a document model with fixed sample data, one function for a road freight CT-e (model 57)
 * and one for a passenger CT-e OS (model 67). Each sets the layout version, has the private
 * helpers write the identification, the issuer and the addresses, then adds what differs: parties,
 * amounts, tax and cargo or service data. The helpers leave some fields to the caller, such as the
 * destination city and the service type. Nothing is generated or signed here; the caller does that
 * with the filled model.
 */
#include "CTeAmostras.h"

namespace ortaga::fiscal::cte::ferramenta {

namespace {

// Dereferences the parse result without testing it, so it may be called only with literals that
// parse, written with a decimal point.
Currency valor(const char* texto) {
    return *Currency::parse(QString::fromLatin1(texto));
}

// The CNPJ is the only part that varies. The address lies in São Paulo, in agreement with the cUF
// of 35 that identificacao writes.
void emitente(TCTe& cte, const QString& cnpj) {
    TEmit& e = cte.emit_;
    e.CNPJ = cnpj;
    e.IE = QStringLiteral("111222333444");
    e.xNome = QStringLiteral("TRANSPORTES TESTE LTDA");
    e.xFant = QStringLiteral("TRANSTESTE");
    e.enderEmit.xLgr = QStringLiteral("RUA DAS CARGAS");
    e.enderEmit.nro = QStringLiteral("100");
    e.enderEmit.xBairro = QStringLiteral("CENTRO");
    e.enderEmit.cMun = 3550308;
    e.enderEmit.xMun = QStringLiteral("SAO PAULO");
    // The postal code is an integer, so its leading zero is lost: 01001-000 becomes 1001000.
    e.enderEmit.CEP = 1001000;
    e.enderEmit.UF = QStringLiteral("SP");
    e.enderEmit.fone = QStringLiteral("(11) 3333-4444");
    e.CRT = TCRT::crtRegimeNormal;
}

// Writes what both samples share, including an origin in São Paulo. The end of the route, tpServ
// and indIEToma are not set here, so each caller has to add them.
void identificacao(TIde& ide, int modelo, int numero, int cfop, const char* natOp) {
    ide.cUF = 35;
    ide.CFOP = cfop;
    ide.natOp = QString::fromUtf8(natOp);
    ide.modelo = modelo;
    ide.serie = 1;
    ide.nCT = numero;
    // A fixed moment keeps the samples independent of the clock.
    ide.dhEmi = QDateTime(QDate(2025, 3, 10), QTime(14, 5));
    ide.tpImp = TOrtaTipoImpressao::tiRetrato;
    ide.tpEmis = TOrtaTipoEmissao::teNormal;
    ide.tpAmb = TOrtaTipoAmbiente::taHomologacao;
    ide.tpCTe = TpcteTipoCTe::tcNormal;
    ide.procEmi = TOrtaProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = QStringLiteral("OrtaCTe");
    ide.cMunEnv = 3550308;
    ide.xMunEnv = QStringLiteral("SAO PAULO");
    ide.UFEnv = QStringLiteral("SP");
    ide.modal = TModal::mdRodoviario;
    ide.cMunIni = 3550308;
    ide.xMunIni = QStringLiteral("SAO PAULO");
    ide.UFIni = QStringLiteral("SP");
}

// Leaves xCpl, cPais and xPais as they were in the model.
void endereco(TEndereco& e, const char* lgr, int cMun, const char* mun, const char* uf, int cep) {
    e.xLgr = QString::fromUtf8(lgr);
    e.nro = QStringLiteral("10");
    e.xBairro = QStringLiteral("CENTRO");
    e.cMun = cMun;
    e.xMun = QString::fromUtf8(mun);
    e.UF = QString::fromLatin1(uf);
    e.CEP = cep;
}

} // namespace

void AmostraRodo(TCTe& cte, const QString& cnpjEmitente) {
    cte.infCTe.versao = 4.0;
    TIde& ide = cte.ide;
    // CFOP 6353 begins with 6, the digit for operations between states, which fits the route from
    // SP to RJ set below.
    identificacao(ide, 57, 123, 6353, "PRESTACAO DE SERVICO DE TRANSPORTE");
    ide.tpServ = TpcteTipoServico::tsNormal;
    ide.cMunFim = 3304557;
    ide.xMunFim = QStringLiteral("RIO DE JANEIRO");
    ide.UFFim = QStringLiteral("RJ");
    ide.retira = TpcteRetira::rtNao;
    ide.indIEToma = TindIEDest::inContribuinte;
    // The taker is given by role, as the sender, so toma4 needs no data.
    ide.toma03.Toma = TpcteTomador::tmRemetente;

    cte.compl_.xObs = QStringLiteral("MERCADORIA FRAGIL");
    cte.compl_.Entrega.TipoData = TpcteTipoDataPeriodo::tdNaoInformado;
    cte.compl_.Entrega.TipoHora = TpcteTipoHorarioIntervalo::thNaoInformado;
    emitente(cte, cnpjEmitente);

    cte.rem.CNPJCPF = QStringLiteral("11444777000161");
    cte.rem.IE = QStringLiteral("123456789012");
    cte.rem.xNome = QStringLiteral("MERCEARIA REMETENTE LTDA");
    endereco(cte.rem.enderReme, "RUA DO REMETENTE", 3550308, "SAO PAULO", "SP", 1002000);
    cte.dest.CNPJCPF = QStringLiteral("12345678909");
    cte.dest.xNome = QStringLiteral("MARIA DESTINATARIA");
    endereco(cte.dest.enderDest, "AVENIDA ATLANTICA", 3304557, "RIO DE JANEIRO", "RJ", 22010000);

    // The total has to equal the sum of the components below: 1100.00 + 150.00 = 1250.00.
    cte.vPrest.vTPrest = valor("1250.00");
    cte.vPrest.vRec = valor("1250.00");
    TCompCollectionItem& frete = cte.vPrest.Comp.New();
    frete.xNome = QStringLiteral("FRETE PESO");
    frete.vComp = valor("1100.00");
    TCompCollectionItem& pedagio = cte.vPrest.Comp.New();
    pedagio.xNome = QStringLiteral("PEDAGIO");
    pedagio.vComp = valor("150.00");

    // SituTrib says which ICMS group holds the data, and the group repeats the code in CST, so
    // both change together. The tax follows from the other figures: 1250.00 at 12% is 150.00.
    cte.imp.ICMS.SituTrib = TCSTIcms::cst00;
    cte.imp.ICMS.ICMS00.CST = TCSTIcms::cst00;
    cte.imp.ICMS.ICMS00.vBC = valor("1250.00");
    cte.imp.ICMS.ICMS00.pICMS = valor("12.00");
    cte.imp.ICMS.ICMS00.vICMS = valor("150.00");

    TInfCarga& carga = cte.infCTeNorm.infCarga;
    carga.vCarga = valor("15800.00");
    carga.proPred = QStringLiteral("ALIMENTOS");
    TInfQCollectionItem& peso = carga.infQ.New();
    peso.cUnid = TUnidMed::uKG;
    peso.tpMed = QStringLiteral("PESO BRUTO");
    peso.qCarga = valor("1500.0000");
    TInfNFeCollectionItem& nfe = cte.infCTeNorm.infDoc.infNFe.New();
    // The 44-digit key agrees with the rest of the sample: after state 35 and year and month 2503
    // comes 11444777000161, the CNPJ of the sender above. Changing one digit would also call for a
    // new check digit at the end.
    nfe.chave = QStringLiteral("35250311444777000161550010000012341000012348");
    cte.infCTeNorm.rodo.RNTRC = QStringLiteral("12345678");
}

void AmostraOS(TCTe& cte, const QString& cnpjEmitente) {
    cte.infCTe.versao = 4.0;
    TIde& ide = cte.ide;
    // CFOP 5357 begins with 5, for operations inside one state; origin and destination are both
    // São Paulo.
    identificacao(ide, 67, 456, 5357, "TRANSPORTE DE PASSAGEIROS");
    ide.tpServ = TpcteTipoServico::tsTranspPessoas;
    ide.indIEToma = TindIEDest::inNaoContribuinte;
    ide.cMunFim = 3550308;
    ide.xMunFim = QStringLiteral("SAO PAULO");
    ide.UFFim = QStringLiteral("SP");
    cte.compl_.xObs = QStringLiteral("FRETAMENTO EVENTUAL");
    emitente(cte, cnpjEmitente);

    cte.toma.CNPJCPF = QStringLiteral("12345678909");
    cte.toma.xNome = QStringLiteral("JOSE TOMADOR");
    endereco(cte.toma.enderToma, "RUA A", 3550308, "SAO PAULO", "SP", 1001000);

    cte.vPrest.vTPrest = valor("3500.00");
    cte.vPrest.vRec = valor("3500.00");
    // Situation 41 is kept in the ICMS45 group, which here receives just the code, with no base,
    // rate or tax.
    cte.imp.ICMS.SituTrib = TCSTIcms::cst41;
    cte.imp.ICMS.ICMS45.CST = TCSTIcms::cst41;
    // Both contributions derive from the 3500.00 of the service: 0.65% is 22.75 for PIS and 3% is
    // 105.00 for COFINS.
    cte.imp.infTribFed.vPIS = valor("22.75");
    cte.imp.infTribFed.vCOFINS = valor("105.00");

    TInfCTeNorm& norm = cte.infCTeNorm;
    norm.infServico.xDescServ = QStringLiteral("TRANSPORTE DE 40 PASSAGEIROS");
    norm.infServico.qCarga = valor("40");
    TSegCollectionItem& seg = norm.seg.New();
    seg.respSeg = TpcteRspSeg::rsEmitenteCTe;
    seg.xSeg = QStringLiteral("SEGURADORA TESTE");
    seg.nApol = QStringLiteral("AP123");
    // The road data of a CT-e OS goes into rodoOS, where the freight sample uses rodo.
    norm.rodoOS.TAF = QStringLiteral("123456789012");
    norm.rodoOS.veic.placa = QStringLiteral("ABC1D23");
    norm.rodoOS.veic.RENAVAM = QStringLiteral("12345678901");
    norm.rodoOS.veic.UF = QStringLiteral("SP");
    norm.rodoOS.infFretamento.tpFretamento = TtpFretamento::tfEventual;
    norm.rodoOS.infFretamento.dhViagem = QDateTime(QDate(2025, 3, 12), QTime(6, 0));
}

} // namespace ortaga::fiscal::cte::ferramenta
