#include "xml/dfeConversao.h"

#include <QMutex>
#include <array>
#include <stdexcept>
#include <vector>

namespace dfeConversao {

namespace {

template <typename E>
struct Table {
    QStringList codes;
    QList<E> values;
};

} // namespace

static const Table<TOrtaTipoImpressao>& wTOrtaTipoImpressao()
{
    static const Table<TOrtaTipoImpressao> t{{"0", "1", "2", "3", "4", "5"},
        {TOrtaTipoImpressao::tiSemGeracao, TOrtaTipoImpressao::tiRetrato, TOrtaTipoImpressao::tiPaisagem, TOrtaTipoImpressao::tiSimplificado, TOrtaTipoImpressao::tiNFCe, TOrtaTipoImpressao::tiMsgEletronica}};
    return t;
}

QString TpImpToStr(TOrtaTipoImpressao value) { return EnumeradoToStr(value, wTOrtaTipoImpressao().codes, wTOrtaTipoImpressao().values); }

TOrtaTipoImpressao StrToTpImp(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTOrtaTipoImpressao().codes, wTOrtaTipoImpressao().values); }

static const Table<TOrtaTipoEmissao>& wTOrtaTipoEmissao()
{
    static const Table<TOrtaTipoEmissao> t{{"1", "2", "3", "4", "5", "6", "7", "8", "9"},
        {TOrtaTipoEmissao::teNormal, TOrtaTipoEmissao::teContingencia, TOrtaTipoEmissao::teSCAN, TOrtaTipoEmissao::teDPEC, TOrtaTipoEmissao::teFSDA, TOrtaTipoEmissao::teSVCAN, TOrtaTipoEmissao::teSVCRS, TOrtaTipoEmissao::teSVCSP, TOrtaTipoEmissao::teOffLine}};
    return t;
}

QString TpEmisToStr(TOrtaTipoEmissao value) { return EnumeradoToStr(value, wTOrtaTipoEmissao().codes, wTOrtaTipoEmissao().values); }

TOrtaTipoEmissao StrToTpEmis(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTOrtaTipoEmissao().codes, wTOrtaTipoEmissao().values); }

static const Table<TOrtaTipoAmbiente>& wTOrtaTipoAmbiente()
{
    static const Table<TOrtaTipoAmbiente> t{{"1", "2"},
        {TOrtaTipoAmbiente::taProducao, TOrtaTipoAmbiente::taHomologacao}};
    return t;
}

QString TpAmbToStr(TOrtaTipoAmbiente value) { return EnumeradoToStr(value, wTOrtaTipoAmbiente().codes, wTOrtaTipoAmbiente().values); }

TOrtaTipoAmbiente StrToTpAmb(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTOrtaTipoAmbiente().codes, wTOrtaTipoAmbiente().values); }

static const Table<TOrtaProcessoEmissao>& wTOrtaProcessoEmissao()
{
    static const Table<TOrtaProcessoEmissao> t{{"0", "1", "2", "3", "4"},
        {TOrtaProcessoEmissao::peAplicativoContribuinte, TOrtaProcessoEmissao::peAvulsaFisco, TOrtaProcessoEmissao::peAvulsaContribuinte, TOrtaProcessoEmissao::peContribuinteAplicativoFisco, TOrtaProcessoEmissao::peProvedorAssinaturaAutorizacao}};
    return t;
}

QString procEmiToStr(TOrtaProcessoEmissao value) { return EnumeradoToStr(value, wTOrtaProcessoEmissao().codes, wTOrtaProcessoEmissao().values); }

TOrtaProcessoEmissao StrToprocEmi(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTOrtaProcessoEmissao().codes, wTOrtaProcessoEmissao().values); }

static const Table<TOrigemMercadoria>& wTOrigemMercadoria()
{
    static const Table<TOrigemMercadoria> t{{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ""},
        {TOrigemMercadoria::oeNacional, TOrigemMercadoria::oeEstrangeiraImportacaoDireta, TOrigemMercadoria::oeEstrangeiraAdquiridaBrasil, TOrigemMercadoria::oeNacionalConteudoImportacaoSuperior40, TOrigemMercadoria::oeNacionalProcessosBasicos, TOrigemMercadoria::oeNacionalConteudoImportacaoInferiorIgual40, TOrigemMercadoria::oeEstrangeiraImportacaoDiretaSemSimilar, TOrigemMercadoria::oeEstrangeiraAdquiridaBrasilSemSimilar, TOrigemMercadoria::oeNacionalConteudoImportacaoSuperior70, TOrigemMercadoria::oeReservadoParaUsoFuturo, TOrigemMercadoria::oeVazio}};
    return t;
}

QString OrigToStr(TOrigemMercadoria value) { return EnumeradoToStr(value, wTOrigemMercadoria().codes, wTOrigemMercadoria().values); }

TOrigemMercadoria StrToOrig(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTOrigemMercadoria().codes, wTOrigemMercadoria().values); }

static const Table<TCSOSNIcms>& wTCSOSNIcms()
{
    static const Table<TCSOSNIcms> t{{"", "101", "102", "103", "201", "202", "203", "300", "400", "500", "900"},
        {TCSOSNIcms::csosnVazio, TCSOSNIcms::csosn101, TCSOSNIcms::csosn102, TCSOSNIcms::csosn103, TCSOSNIcms::csosn201, TCSOSNIcms::csosn202, TCSOSNIcms::csosn203, TCSOSNIcms::csosn300, TCSOSNIcms::csosn400, TCSOSNIcms::csosn500, TCSOSNIcms::csosn900}};
    return t;
}

QString CSOSNIcmsToStr(TCSOSNIcms value) { return EnumeradoToStr(value, wTCSOSNIcms().codes, wTCSOSNIcms().values); }

TCSOSNIcms StrToCSOSNIcms(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTCSOSNIcms().codes, wTCSOSNIcms().values); }

static const Table<TCSTIcms>& wTCSTIcms()
{
    static const Table<TCSTIcms> t{{"", "00", "10", "20", "30", "40", "41", "45", "50", "51", "60", "70", "80", "81", "90", "90", "SN", "10", "90", "41", "60", "02", "15", "53", "61", "20"},
        {TCSTIcms::cstVazio, TCSTIcms::cst00, TCSTIcms::cst10, TCSTIcms::cst20, TCSTIcms::cst30, TCSTIcms::cst40, TCSTIcms::cst41, TCSTIcms::cst45, TCSTIcms::cst50, TCSTIcms::cst51, TCSTIcms::cst60, TCSTIcms::cst70, TCSTIcms::cst80, TCSTIcms::cst81, TCSTIcms::cst90, TCSTIcms::cstICMSOutraUF, TCSTIcms::cstICMSSN, TCSTIcms::cstPart10, TCSTIcms::cstPart90, TCSTIcms::cstRep41, TCSTIcms::cstRep60, TCSTIcms::cst02, TCSTIcms::cst15, TCSTIcms::cst53, TCSTIcms::cst61, TCSTIcms::cstPart20}};
    return t;
}

static const Table<TCSTIcms>& rTCSTIcms()
{
    static const Table<TCSTIcms> t{{"", "00", "10", "20", "30", "40", "41", "45", "50", "51", "60", "70", "80", "81", "90", "91", "SN", "10part", "90part", "41rep", "60rep", "02", "15", "53", "61", "20part"},
        {TCSTIcms::cstVazio, TCSTIcms::cst00, TCSTIcms::cst10, TCSTIcms::cst20, TCSTIcms::cst30, TCSTIcms::cst40, TCSTIcms::cst41, TCSTIcms::cst45, TCSTIcms::cst50, TCSTIcms::cst51, TCSTIcms::cst60, TCSTIcms::cst70, TCSTIcms::cst80, TCSTIcms::cst81, TCSTIcms::cst90, TCSTIcms::cstICMSOutraUF, TCSTIcms::cstICMSSN, TCSTIcms::cstPart10, TCSTIcms::cstPart90, TCSTIcms::cstRep41, TCSTIcms::cstRep60, TCSTIcms::cst02, TCSTIcms::cst15, TCSTIcms::cst53, TCSTIcms::cst61, TCSTIcms::cstPart20}};
    return t;
}

QString CSTICMSToStr(TCSTIcms value) { return EnumeradoToStr(value, wTCSTIcms().codes, wTCSTIcms().values); }

TCSTIcms StrToCSTICMS(bool& ok, const QString& code) { return StrToEnumerado(ok, code, rTCSTIcms().codes, rTCSTIcms().values); }

static const Table<TCSTPis>& wTCSTPis()
{
    static const Table<TCSTPis> t{{"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"},
        {TCSTPis::pis01, TCSTPis::pis02, TCSTPis::pis03, TCSTPis::pis04, TCSTPis::pis05, TCSTPis::pis06, TCSTPis::pis07, TCSTPis::pis08, TCSTPis::pis09, TCSTPis::pis49, TCSTPis::pis50, TCSTPis::pis51, TCSTPis::pis52, TCSTPis::pis53, TCSTPis::pis54, TCSTPis::pis55, TCSTPis::pis56, TCSTPis::pis60, TCSTPis::pis61, TCSTPis::pis62, TCSTPis::pis63, TCSTPis::pis64, TCSTPis::pis65, TCSTPis::pis66, TCSTPis::pis67, TCSTPis::pis70, TCSTPis::pis71, TCSTPis::pis72, TCSTPis::pis73, TCSTPis::pis74, TCSTPis::pis75, TCSTPis::pis98, TCSTPis::pis99}};
    return t;
}

QString CSTPISToStr(TCSTPis value) { return EnumeradoToStr(value, wTCSTPis().codes, wTCSTPis().values); }

TCSTPis StrToCSTPIS(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTCSTPis().codes, wTCSTPis().values); }

static const Table<TCSTCofins>& wTCSTCofins()
{
    static const Table<TCSTCofins> t{{"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"},
        {TCSTCofins::cof01, TCSTCofins::cof02, TCSTCofins::cof03, TCSTCofins::cof04, TCSTCofins::cof05, TCSTCofins::cof06, TCSTCofins::cof07, TCSTCofins::cof08, TCSTCofins::cof09, TCSTCofins::cof49, TCSTCofins::cof50, TCSTCofins::cof51, TCSTCofins::cof52, TCSTCofins::cof53, TCSTCofins::cof54, TCSTCofins::cof55, TCSTCofins::cof56, TCSTCofins::cof60, TCSTCofins::cof61, TCSTCofins::cof62, TCSTCofins::cof63, TCSTCofins::cof64, TCSTCofins::cof65, TCSTCofins::cof66, TCSTCofins::cof67, TCSTCofins::cof70, TCSTCofins::cof71, TCSTCofins::cof72, TCSTCofins::cof73, TCSTCofins::cof74, TCSTCofins::cof75, TCSTCofins::cof98, TCSTCofins::cof99}};
    return t;
}

QString CSTCOFINSToStr(TCSTCofins value) { return EnumeradoToStr(value, wTCSTCofins().codes, wTCSTCofins().values); }

TCSTCofins StrToCSTCOFINS(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTCSTCofins().codes, wTCSTCofins().values); }

static const Table<TTipoRodado>& wTTipoRodado()
{
    static const Table<TTipoRodado> t{{"00", "01", "02", "03", "04", "05", "06"},
        {TTipoRodado::trNaoAplicavel, TTipoRodado::trTruck, TTipoRodado::trToco, TTipoRodado::trCavaloMecanico, TTipoRodado::trVAN, TTipoRodado::trUtilitario, TTipoRodado::trOutros}};
    return t;
}

QString TpRodadoToStr(TTipoRodado value) { return EnumeradoToStr(value, wTTipoRodado().codes, wTTipoRodado().values); }

TTipoRodado StrToTpRodado(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTTipoRodado().codes, wTTipoRodado().values); }

static const Table<TTipoCarroceria>& wTTipoCarroceria()
{
    static const Table<TTipoCarroceria> t{{"00", "01", "02", "03", "04", "05"},
        {TTipoCarroceria::tcNaoAplicavel, TTipoCarroceria::tcAberta, TTipoCarroceria::tcFechada, TTipoCarroceria::tcGraneleira, TTipoCarroceria::tcPortaContainer, TTipoCarroceria::tcSider}};
    return t;
}

QString TpCarroceriaToStr(TTipoCarroceria value) { return EnumeradoToStr(value, wTTipoCarroceria().codes, wTTipoCarroceria().values); }

TTipoCarroceria StrToTpCarroceria(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTTipoCarroceria().codes, wTTipoCarroceria().values); }

static const Table<TRegTrib>& wTRegTrib()
{
    static const Table<TRegTrib> t{{"0", "3", "1"},
        {TRegTrib::RTRegimeNormal, TRegTrib::RTRegimeNormal, TRegTrib::RTSimplesNacional}};
    return t;
}

QString RegTribToStr(TRegTrib value) { return EnumeradoToStr(value, wTRegTrib().codes, wTRegTrib().values); }

TRegTrib StrToRegTrib(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTRegTrib().codes, wTRegTrib().values); }

static const Table<TRegTribISSQN>& wTRegTribISSQN()
{
    static const Table<TRegTribISSQN> t{{"0", "1", "2", "3", "4", "5", "6"},
        {TRegTribISSQN::RTISSNenhum, TRegTribISSQN::RTISSMicroempresaMunicipal, TRegTribISSQN::RTISSEstimativa, TRegTribISSQN::RTISSSociedadeProfissionais, TRegTribISSQN::RTISSCooperativa, TRegTribISSQN::RTISSMEI, TRegTribISSQN::RTISSMEEPP}};
    return t;
}

QString RegTribISSQNToStr(TRegTribISSQN value) { return EnumeradoToStr(value, wTRegTribISSQN().codes, wTRegTribISSQN().values); }

TRegTribISSQN StrToRegTribISSQN(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTRegTribISSQN().codes, wTRegTribISSQN().values); }

static const Table<TindRatISSQN>& wTindRatISSQN()
{
    static const Table<TindRatISSQN> t{{"S", "N"},
        {TindRatISSQN::irSim, TindRatISSQN::irNao}};
    return t;
}

QString indRatISSQNToStr(TindRatISSQN value) { return EnumeradoToStr(value, wTindRatISSQN().codes, wTindRatISSQN().values); }

TindRatISSQN StrToindRatISSQN(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTindRatISSQN().codes, wTindRatISSQN().values); }

static const Table<TindRegra>& wTindRegra()
{
    static const Table<TindRegra> t{{"A", "T"},
        {TindRegra::irArredondamento, TindRegra::irTruncamento}};
    return t;
}

QString indRegraToStr(TindRegra value) { return EnumeradoToStr(value, wTindRegra().codes, wTindRegra().values); }

TindRegra StrToindRegra(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTindRegra().codes, wTindRegra().values); }

static const Table<TCodigoMP>& wTCodigoMP()
{
    static const Table<TCodigoMP> t{{"01", "02", "03", "04", "05", "10", "11", "12", "13", "15", "16", "17", "18", "19", "90", "99"},
        {TCodigoMP::mpDinheiro, TCodigoMP::mpCheque, TCodigoMP::mpCartaodeCredito, TCodigoMP::mpCartaodeDebito, TCodigoMP::mpCreditoLoja, TCodigoMP::mpValeAlimentacao, TCodigoMP::mpValeRefeicao, TCodigoMP::mpValePresente, TCodigoMP::mpValeCombustivel, TCodigoMP::mpBoletoBancario, TCodigoMP::mpDepositoBancario, TCodigoMP::mpPagamentoInstantaneo, TCodigoMP::mpTransfBancario, TCodigoMP::mpProgramaFidelidade, TCodigoMP::mpSemPagamento, TCodigoMP::mpOutros}};
    return t;
}

QString CodigoMPToStr(TCodigoMP value) { return EnumeradoToStr(value, wTCodigoMP().codes, wTCodigoMP().values); }

TCodigoMP StrToCodigoMP(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTCodigoMP().codes, wTCodigoMP().values); }

static const Table<TUnidTransp>& wTUnidTransp()
{
    static const Table<TUnidTransp> t{{"1", "2", "3", "4", "5", "6", "7"},
        {TUnidTransp::utRodoTracao, TUnidTransp::utRodoReboque, TUnidTransp::utNavio, TUnidTransp::utBalsa, TUnidTransp::utAeronave, TUnidTransp::utVagao, TUnidTransp::utOutros}};
    return t;
}

QString UnidTranspToStr(TUnidTransp value) { return EnumeradoToStr(value, wTUnidTransp().codes, wTUnidTransp().values); }

TUnidTransp StrToUnidTransp(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTUnidTransp().codes, wTUnidTransp().values); }

static const Table<TUnidCarga>& wTUnidCarga()
{
    static const Table<TUnidCarga> t{{"1", "2", "3", "4"},
        {TUnidCarga::ucContainer, TUnidCarga::ucULD, TUnidCarga::ucPallet, TUnidCarga::ucOutros}};
    return t;
}

QString UnidCargaToStr(TUnidCarga value) { return EnumeradoToStr(value, wTUnidCarga().codes, wTUnidCarga().values); }

TUnidCarga StrToUnidCarga(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTUnidCarga().codes, wTUnidCarga().values); }

static const Table<TindIEDest>& wTindIEDest()
{
    static const Table<TindIEDest> t{{"1", "2", "9"},
        {TindIEDest::inContribuinte, TindIEDest::inIsento, TindIEDest::inNaoContribuinte}};
    return t;
}

QString indIEDestToStr(TindIEDest value) { return EnumeradoToStr(value, wTindIEDest().codes, wTindIEDest().values); }

TindIEDest StrToindIEDest(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTindIEDest().codes, wTindIEDest().values); }

static const Table<TindIncentivo>& wTindIncentivo()
{
    static const Table<TindIncentivo> t{{"1", "2"},
        {TindIncentivo::iiSim, TindIncentivo::iiNao}};
    return t;
}

QString indIncentivoToStr(TindIncentivo value) { return EnumeradoToStr(value, wTindIncentivo().codes, wTindIncentivo().values); }

TindIncentivo StrToindIncentivo(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTindIncentivo().codes, wTindIncentivo().values); }

static const Table<TtpProp>& wTtpProp()
{
    static const Table<TtpProp> t{{"0", "1", "2"},
        {TtpProp::tpTACAgregado, TtpProp::tpTACIndependente, TtpProp::tpOutros}};
    return t;
}

QString TpPropToStr(TtpProp value) { return EnumeradoToStr(value, wTtpProp().codes, wTtpProp().values); }

TtpProp StrToTpProp(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTtpProp().codes, wTtpProp().values); }

static const Table<TUnidMed>& wTUnidMed()
{
    static const Table<TUnidMed> t{{"00", "01", "02", "03", "04", "05"},
        {TUnidMed::uM3, TUnidMed::uKG, TUnidMed::uTON, TUnidMed::uUNIDADE, TUnidMed::uLITROS, TUnidMed::uMMBTU}};
    return t;
}

QString UnidMedToStr(TUnidMed value) { return EnumeradoToStr(value, wTUnidMed().codes, wTUnidMed().values); }

TUnidMed StrToUnidMed(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTUnidMed().codes, wTUnidMed().values); }

static const Table<TModal>& wTModal()
{
    static const Table<TModal> t{{"01", "02", "03", "04", "05", "06"},
        {TModal::mdRodoviario, TModal::mdAereo, TModal::mdAquaviario, TModal::mdFerroviario, TModal::mdDutoviario, TModal::mdMultimodal}};
    return t;
}

QString TpModalToStr(TModal value) { return EnumeradoToStr(value, wTModal().codes, wTModal().values); }

TModal StrToTpModal(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTModal().codes, wTModal().values); }

static const Table<TTipoNavegacao>& wTTipoNavegacao()
{
    static const Table<TTipoNavegacao> t{{"0", "1"},
        {TTipoNavegacao::tnInterior, TTipoNavegacao::tnCabotagem}};
    return t;
}

QString TpNavegacaoToStr(TTipoNavegacao value) { return EnumeradoToStr(value, wTTipoNavegacao().codes, wTTipoNavegacao().values); }

TTipoNavegacao StrToTpNavegacao(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTTipoNavegacao().codes, wTTipoNavegacao().values); }

static const Table<TtpIntegra>& wTtpIntegra()
{
    static const Table<TtpIntegra> t{{"", "1", "2"},
        {TtpIntegra::tiNaoInformado, TtpIntegra::tiPagIntegrado, TtpIntegra::tiPagNaoIntegrado}};
    return t;
}

QString tpIntegraToStr(TtpIntegra value) { return EnumeradoToStr(value, wTtpIntegra().codes, wTtpIntegra().values); }

TtpIntegra StrTotpIntegra(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTtpIntegra().codes, wTtpIntegra().values); }

static const Table<TIndicador>& wTIndicador()
{
    static const Table<TIndicador> t{{"1", "0"},
        {TIndicador::tiSim, TIndicador::tiNao}};
    return t;
}

QString TIndicadorToStr(TIndicador value) { return EnumeradoToStr(value, wTIndicador().codes, wTIndicador().values); }

TIndicador StrToTIndicador(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTIndicador().codes, wTIndicador().values); }

static const Table<TIndicadorEx>& wTIndicadorEx()
{
    static const Table<TIndicadorEx> t{{"", "1", "0"},
        {TIndicadorEx::tieNenhum, TIndicadorEx::tieSim, TIndicadorEx::tieNao}};
    return t;
}

QString TIndicadorExToStr(TIndicadorEx value) { return EnumeradoToStr(value, wTIndicadorEx().codes, wTIndicadorEx().values); }

TIndicadorEx StrToTIndicadorEx(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTIndicadorEx().codes, wTIndicadorEx().values); }

static const Table<TTipoNFe>& wTTipoNFe()
{
    static const Table<TTipoNFe> t{{"0", "1"},
        {TTipoNFe::tnEntrada, TTipoNFe::tnSaida}};
    return t;
}

QString tpNFToStr(TTipoNFe value) { return EnumeradoToStr(value, wTTipoNFe().codes, wTTipoNFe().values); }

TTipoNFe StrToTpNF(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTTipoNFe().codes, wTTipoNFe().values); }

static const Table<TSituacaoDFe>& wTSituacaoDFe()
{
    static const Table<TSituacaoDFe> t{{"1", "2", "3", "4"},
        {TSituacaoDFe::snAutorizado, TSituacaoDFe::snDenegado, TSituacaoDFe::snCancelado, TSituacaoDFe::snEncerrado}};
    return t;
}

TSituacaoDFe StrToSituacaoDFe(bool& ok, const QString& code) { return StrToEnumerado(ok, code, wTSituacaoDFe().codes, wTSituacaoDFe().values); }

static const Table<TOrtaTipoEvento>& wTOrtaTipoEvento()
{
    static const Table<TOrtaTipoEvento> t{{"-99999", "110110", "110111", "210200", "210210", "210220", "210240", "110112", "110113", "110114", "110160", "310620", "510620", "110140", "610600", "610501", "610550", "610601", "610611", "990900", "111500", "111501", "111502", "111503", "411500", "411501", "411502", "411503", "610500", "990910", "000000", "610610", "610110", "110170", "310610", "110115", "310611", "610614", "610510", "610514", "610554", "610615", "790700", "240130", "240131", "240140", "240150", "240160", "240170", "440130", "440140", "440150", "440160", "110112", "110116", "110180", "110181", "110115", "240140", "240150", "240170", "110116", "110117", "310112", "110130", "110131", "110150", "610130", "610131", "110117", "110118", "610111", "110190", "110191", "110192", "110193", "110750", "110751", "510630", "110001", "112110", "112120", "112130", "112140", "211110", "211120", "211124", "211128", "211130", "211140", "211150", "212110", "212120", "112150", "110300", "110301"},
        {TOrtaTipoEvento::teNaoMapeado, TOrtaTipoEvento::teCCe, TOrtaTipoEvento::teCancelamento, TOrtaTipoEvento::teManifDestConfirmacao, TOrtaTipoEvento::teManifDestCiencia, TOrtaTipoEvento::teManifDestDesconhecimento, TOrtaTipoEvento::teManifDestOperNaoRealizada, TOrtaTipoEvento::teEncerramento, TOrtaTipoEvento::teEPEC, TOrtaTipoEvento::teInclusaoCondutor, TOrtaTipoEvento::teMultiModal, TOrtaTipoEvento::teRegistroPassagem, TOrtaTipoEvento::teRegistroPassagemBRId, TOrtaTipoEvento::teEPECNFe, TOrtaTipoEvento::teRegistroCTe, TOrtaTipoEvento::teRegistroPassagemNFeCancelado, TOrtaTipoEvento::teRegistroPassagemNFeRFID, TOrtaTipoEvento::teCTeCancelado, TOrtaTipoEvento::teMDFeCancelado, TOrtaTipoEvento::teVistoriaSuframa, TOrtaTipoEvento::tePedProrrog1, TOrtaTipoEvento::tePedProrrog2, TOrtaTipoEvento::teCanPedProrrog1, TOrtaTipoEvento::teCanPedProrrog2, TOrtaTipoEvento::teEventoFiscoPP1, TOrtaTipoEvento::teEventoFiscoPP2, TOrtaTipoEvento::teEventoFiscoCPP1, TOrtaTipoEvento::teEventoFiscoCPP2, TOrtaTipoEvento::teRegistroPassagemNFe, TOrtaTipoEvento::teConfInternalizacao, TOrtaTipoEvento::teCTeAutorizado, TOrtaTipoEvento::teMDFeAutorizado, TOrtaTipoEvento::tePrestDesacordo, TOrtaTipoEvento::teGTV, TOrtaTipoEvento::teMDFeAutorizado2, TOrtaTipoEvento::teNaoEmbarque, TOrtaTipoEvento::teMDFeCancelado2, TOrtaTipoEvento::teMDFeAutorizadoComCTe, TOrtaTipoEvento::teRegPasNfeProMDFe, TOrtaTipoEvento::teRegPasNfeProMDFeCte, TOrtaTipoEvento::teRegPasAutMDFeComCte, TOrtaTipoEvento::teCancelamentoMDFeAutComCTe, TOrtaTipoEvento::teAverbacaoExportacao, TOrtaTipoEvento::teAutCteComplementar, TOrtaTipoEvento::teCancCteComplementar, TOrtaTipoEvento::teCTeSubstituicao, TOrtaTipoEvento::teCTeAnulacao, TOrtaTipoEvento::teLiberacaoEPEC, TOrtaTipoEvento::teLiberacaoPrazoCanc, TOrtaTipoEvento::teAutorizadoRedespacho, TOrtaTipoEvento::teautorizadoRedespIntermed, TOrtaTipoEvento::teAutorizadoSubcontratacao, TOrtaTipoEvento::teautorizadoServMultimodal, TOrtaTipoEvento::teCancSubst, TOrtaTipoEvento::teAlteracaoPoltrona, TOrtaTipoEvento::teComprEntrega, TOrtaTipoEvento::teCancComprEntrega, TOrtaTipoEvento::teInclusaoDFe, TOrtaTipoEvento::teAutorizadoSubstituicao, TOrtaTipoEvento::teAutorizadoAjuste, TOrtaTipoEvento::teLiberacaoPrazoCancelado, TOrtaTipoEvento::tePagamentoOperacao, TOrtaTipoEvento::teExcessoBagagem, TOrtaTipoEvento::teEncerramentoFisco, TOrtaTipoEvento::teComprEntregaNFe, TOrtaTipoEvento::teCancComprEntregaNFe, TOrtaTipoEvento::teAtorInteressadoNFe, TOrtaTipoEvento::teComprEntregaCTe, TOrtaTipoEvento::teCancComprEntregaCTe, TOrtaTipoEvento::teConfirmaServMDFe, TOrtaTipoEvento::teAlteracaoPagtoServMDFe, TOrtaTipoEvento::teCancPrestDesacordo, TOrtaTipoEvento::teInsucessoEntregaCTe, TOrtaTipoEvento::teCancInsucessoEntregaCTe, TOrtaTipoEvento::teInsucessoEntregaNFe, TOrtaTipoEvento::teCancInsucessoEntregaNFe, TOrtaTipoEvento::teConcFinanceira, TOrtaTipoEvento::teCancConcFinanceira, TOrtaTipoEvento::teRegistroPassagemMDFe, TOrtaTipoEvento::teCancGenerico, TOrtaTipoEvento::tePagIntegLibCredPresAdq, TOrtaTipoEvento::teImporALCZFM, TOrtaTipoEvento::tePerecPerdaRouboFurtoTranspContratFornec, TOrtaTipoEvento::teFornecNaoRealizPagAntec, TOrtaTipoEvento::teSolicApropCredPres, TOrtaTipoEvento::teDestItemConsPessoal, TOrtaTipoEvento::tePerecPerdaRouboFurtoTranspContratAqu, TOrtaTipoEvento::teAceiteDebitoApuracaoNotaCredito, TOrtaTipoEvento::teImobilizacaoItem, TOrtaTipoEvento::teSolicApropCredCombustivel, TOrtaTipoEvento::teSolicApropCredBensServicos, TOrtaTipoEvento::teManifPedTransfCredIBSSucessao, TOrtaTipoEvento::teManifPedTransfCredCBSSucessao, TOrtaTipoEvento::teAtualizacaoDataPrevisaoEntrega, TOrtaTipoEvento::teVinculoPgto, TOrtaTipoEvento::teCancVinculoPgto}};
    return t;
}

QString TpEventoToStr(TOrtaTipoEvento value) { return EnumeradoToStr(value, wTOrtaTipoEvento().codes, wTOrtaTipoEvento().values); }

namespace {

constexpr std::array<const char*, 96> kTpEventoDesc = {"NaoMapeado", "CCe", "Cancelamento", "ManifDestConfirmacao", "ManifDestCiencia", "ManifDestDesconhecimento", "ManifDestOperNaoRealizada", "Encerramento", "EPEC", "InclusaoCondutor", "MultiModal", "RegistroPassagem", "RegistroPassagemBRId", "EPECNFe", "RegistroCTe", "RegistroPassagemNFeCancelado", "RegistroPassagemNFeRFID", "CTeCancelado", "MDFeCancelado", "VistoriaSuframa", "PedProrrog1", "PedProrrog2", "CanPedProrrog1", "CanPedProrrog2", "EventoFiscoPP1", "EventoFiscoPP2", "EventoFiscoCPP1", "EventoFiscoCPP2", "RegistroPassagemNFe", "ConfInternalizacao", "CTeAutorizado", "MDFeAutorizado", "PrestDesacordo", "GTV", "MDFeAutorizado2", "NaoEmbarque", "MDFeCancelado2", "MDFeAutorizadoComCTe", "RegPasNfeProMDFe", "RegPasNfeProMDFeCte", "RegPasAutMDFeComCte", "CancelamentoMDFeAutComCTe", "AverbacaoExportacao", "AutCteComplementar", "CancCteComplementar", "CTeSubstituicao", "CTeAnulacao", "LiberacaoEPEC", "LiberacaoPrazoCanc", "AutorizadoRedespacho", "AutorizadoRedespIntermed", "AutorizadoSubcontratacao", "AutorizadoServMultimodal", "CancelamentoPorSubstituicao", "AlteracaoPoltrona", "", "", "", "", "", "", "", "ExcessoBagagem", "EncerramentoFisco", "ComprEntregaNFe", "CancComprEntregaNFe", "AtorInteressadoNFe", "ComprEntregaCTe", "CancComprEntregaCTe", "", "", "CancPrestDesacordo", "InsucessoEntregaCTe", "CancInsucessoEntregaCTe", "", "", "ConcFinanceira", "CancConcFinanceira", "RegistroPassagemMDFe", "CancGenerico", "PagIntegLibCredPresAdq", "ImporALCZFM", "PerecPerdaRouboFurtoTranspContratFornec", "FornecNaoRealizPagAntec", "SolicApropCredPres", "DestItemConsPessoal", "PerecPerdaRouboFurtoTranspContratAqu", "AceiteDebitoApuracaoNotaCredito", "ImobilizacaoItem", "SolicApropCredCombustivel", "SolicApropCredBensServicos", "ManifPedTransfCredIBSSucessao", "ManifPedTransfCredCBSSucessao", "AtualizacaoDataPrevisaoEntrega", "VinculoPagamento", "CancVinculoPgto"};
constexpr std::array<const char*, 16> kSchemaDFeNames = {"schresNFe", "schresEvento", "schprocNFe", "schprocEventoNFe", "schresCTe", "schprocCTe", "schprocCTeOS", "schprocEventoCTe", "schresMDFe", "schprocMDFe", "schprocEventoMDFe", "schresBPe", "schprocBPe", "schprocEventoBPe", "schprocGTVe", "schprocCTeSimp"};

struct UfCode {
    const char* uf;
    int code;
};
constexpr std::array<UfCode, 27> kUfs = {{{"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16},
    {"TO", 17}, {"MA", 21}, {"PI", 22}, {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27}, {"SE", 28},
    {"BA", 29}, {"MG", 31}, {"ES", 32}, {"RJ", 33}, {"SP", 35}, {"PR", 41}, {"SC", 42}, {"RS", 43}, {"MS", 50},
    {"MT", 51}, {"GO", 52}, {"DF", 53}}};

template <typename E, std::size_t N>
QString textAt(const std::array<const char*, N>& texts, E value)
{
    const auto i = static_cast<std::size_t>(value);
    return i < N ? QString::fromUtf8(texts[i]) : QString();
}

struct EventReader {
    QString name;
    TStrToTpEventoDFe converter;
};

QMutex& registryLock()
{
    static QMutex lock;
    return lock;
}

std::vector<EventReader>& registry()
{
    static std::vector<EventReader> readers;
    return readers;
}

} // namespace

QString TpEventoToDescStr(TOrtaTipoEvento value) { return textAt(kTpEventoDesc, value); }

QString CSTICMSToStrTagPosText(TCSTIcms value)
{
    // Only the values the older family knows have a text; cstPart20 shares the text of cst10.
    static constexpr std::array<const char*, 25> texts = {
        "VAZIO",
        "00 - TRIBUTAÇÃO NORMAL DO ICMS",
        "10 - TRIBUTAÇÃO COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA",
        "20 - TRIBUTAÇÃO COM REDUÇÃO DE BC DO ICMS",
        "30 - TRIBUTAÇÃO ISENTA E COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA",
        "40 - ICMS ISENÇÃO",
        "41 - ICMS NÃO TRIBUTADO",
        "45 - ICMS ISENTO, NÃO TRIBUTADO OU DIFERIDO",
        "50 - ICMS SUSPENSÃO",
        "51 - ICMS DIFERIDO",
        "60 - ICMS COBRADO POR SUBSTITUIÇÃO TRIBUTÁRIA",
        "70 - TRIBUTAÇÃO COM REDUÇÃO DE BC E COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA",
        "80 - RESPONSABILIDADE DO RECOLHIMENTO DO ICMS ATRIBUÍDO AO TOMADOR OU 3° POR ST",
        "81 - ICMS DEVIDO À OUTRA UF",
        "90 - ICMS OUTROS",
        "90 - ICMS DEVIDO A UF DE ORIGEM DA PRESTACAO, QUANDO DIFERENTE DA UF DO EMITENTE",
        "90 - SIMPLES NACIONAL",
        "10 - TRIBUTADA E COM COBRANÇA DO ICMS POR SUBSTITUIÇÃO TRIBUTÁRIA - PARTILHA",
        "90 - OUTROS - PARTILHA",
        "41 - NÃO TRIBUTADO - REPASSE",
        "60 - COBRADO ANTERIORMENTE POR SUBSTITUIÇÃO TRIBUTÁRIA - REPASSE",
        "02 - Tributação monofásica própria sobre combustíveis",
        "15 - Tributação monofásica própria e com responsabilidade pela retenção sobre combustíveis",
        "53 - Tributação monofásica sobre combustíveis com recolhimento diferido",
        "61 - Tributação monofásica sobre combustíveis cobrada anteriormente"};
    if (value == TCSTIcms::cstPart20)
        return QString::fromUtf8(texts[2]);
    return textAt(texts, value);
}

QString CodigoMPToDescricao(TCodigoMP value)
{
    static constexpr std::array<const char*, 16> texts = {"Dinheiro", "Cheque", "Cartão de Crédito",
        "Cartão de Débito", "Crédito Loja", "Vale Alimentação", "Vale Refeição", "Vale Presente", "Vale Combustível",
        "Boleto Bancário", "Depósito Bancário", "Pagamento Instantâneo (PIX)", "Transferência Bancária",
        "Programa de Fidelidade", "Sem Pagamento", "Outros"};
    return textAt(texts, value);
}

QString TpModalToStrText(TModal value)
{
    static constexpr std::array<const char*, 6> texts = {"RODOVIÁRIO", "AÉREO", "AQUAVIÁRIO", "FERROVIÁRIO",
        "DUTOVIÁRIO", "MULTIMODAL"};
    return textAt(texts, value);
}

QString UnidMedToDescricaoStr(TUnidMed value)
{
    static constexpr std::array<const char*, 6> texts = {"M3", "KG", "TON", "UND", "LT", "MMBTU"};
    const auto i = static_cast<std::size_t>(value);
    return i < texts.size() ? QString::fromLatin1(texts[i]) : QStringLiteral("NÃO DEFINIDO");
}

int UFtoCUF(const QString& uf)
{
    for (const auto& u : kUfs)
        if (uf == QLatin1String(u.uf))
            return u.code;
    return -1;
}

QString CUFtoUF(int cuf)
{
    for (const auto& u : kUfs)
        if (u.code == cuf)
            return QString::fromLatin1(u.uf);
    return QString();
}

TSchemaDFe StrToSchemaDFe(const QString& name)
{
    QString s = name.section(QLatin1Char('_'), 0, 0);
    if (!s.startsWith(QLatin1String("sch")))
        s.prepend(QLatin1String("sch"));
    for (std::size_t i = 0; i < kSchemaDFeNames.size(); ++i)
        if (s.compare(QLatin1String(kSchemaDFeNames[i]), Qt::CaseInsensitive) == 0)
            return static_cast<TSchemaDFe>(i);
    throw std::runtime_error(QStringLiteral("\"%1\" não é um valor TSchemaDFe válido.").arg(s).toStdString());
}

void RegisterStrToTpEventoDFe(const TStrToTpEventoDFe& converter, const QString& documentName)
{
    const QString name = documentName.toUpper();
    QMutexLocker lock(&registryLock());
    for (const auto& r : registry())
        if (r.name == name)
            return;
    registry().push_back({name, converter});
}

TOrtaTipoEvento StrToTpEventoDFe(bool& ok, const QString& code, const QString& documentName)
{
    const QString name = documentName.toUpper();
    TStrToTpEventoDFe converter;
    {
        QMutexLocker lock(&registryLock());
        for (const auto& r : registry())
            if (r.name == name)
                converter = r.converter;
    }
    return converter ? converter(ok, code) : TOrtaTipoEvento::teNaoMapeado;
}

} // namespace dfeConversao
