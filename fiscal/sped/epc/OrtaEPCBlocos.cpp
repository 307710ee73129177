/*
 * Turns the enumerated values of coded fields into the text codes written to the file. A constexpr
 * table for each enumeration pairs values with codes. The ToStr functions build a QString from it,
 * some through codigoEstrito, which raises for a value without a row, and the others straight from
 * codigoAscii. The Ascii functions return a plain pointer from an array that CodigosPorValor fills
 * from the same table on first use. A code is in general not the position of its member, so a new
 * member needs a row of its own. COFINS values are written through the PIS table.
 */
#include "OrtaEPCBlocos.h"

#include "xml/TabelaCodigos.h"

namespace ortaga::fiscal::sped::epc {

namespace internal {

// Must leave by the exception: it is declared noreturn, and codigoEstrito goes on to read the code
// right after the call. The type name is put into the message as Latin-1 text, so a failed lookup
// in kCodAj ends in "convertido em TOrtaCodAj".
void valorInvalido(const char* tipo) {
    throw EOrtaSPEDException(
        QStringLiteral("Valor informado inválido para ser convertido em %1").arg(QLatin1String(tipo)));
}

} // namespace internal

namespace {

using internal::codigoEstrito;

// The written codes of a table by value for the values 0 to 63, where every value of these types lies: a
// load instead of a walk of the table for each field written. Any other value goes through the table.
template <class E, std::size_t N> class CodigosPorValor {
public:
    // The table is kept by reference and has to outlive this object. The tables used below are
    // constexpr objects at namespace scope, so they do.
    explicit CodigosPorValor(const TabelaCodigos<E, N>& tabela) : m_tabela(tabela) {
        // A value's first row gives its code, as in the table.
        for (const Codigo<E>& l : tabela.linhas()) {
            // Widened to a signed type first, so that a negative or large value can be compared
            // with the bounds before it is used as an index.
            const auto v = static_cast<long long>(l.valor);
            // Rows outside 0 to 63 get no slot and stay reachable through the table only. The test
            // for an empty slot lets the first row of a value win; without it a later row with the
            // same value would replace the code.
            if (v >= 0 && v < kValores && !m_codigos[static_cast<size_t>(v)])
                m_codigos[static_cast<size_t>(v)] = l.codigo;
        }
    }
    // The bounds are tested before the array is touched. With the IPI table, stipiSaidaTributada
    // is value 7, so slot 7 is read and gives "50" with no search.
    const char* operator()(E valor) const {
        const auto v = static_cast<long long>(valor);
        if (v < 0 || v >= kValores)
            return m_tabela.codigoAscii(valor);
        // A slot that no row filled is still null. It is replaced before returning, so a value in
        // range but without a row does not pass a null pointer to the caller.
        const char* c = m_codigos[static_cast<size_t>(v)];
        return c ? c : "";
    }

private:
    // Size of the array and exclusive upper bound of the direct path. TOrtaCstIcms has 122
    // members: csticms551 is value 63 and is loaded from the array, while csticms560 is value 64
    // and it and the members after it are looked up in the table.
    static constexpr long long kValores = 64;
    // Serves the values that have no slot.
    const TabelaCodigos<E, N>& m_tabela;
    // The braces set the slots to null, which is the mark for "no row seen" in the constructor and
    // in the call operator. The pointers stored later are the string literals of the table rows,
    // so the array owns nothing.
    std::array<const char*, kValores> m_codigos{};
};

// vlVersao101 and vlVersao200 are both written as "002", so the layout code alone does not tell
// which of the two versions it came from.
constexpr Codigo<TOrtaVersaoLeiauteSPEDContribuicoes> kCodVerLinhas[] = {
    {vlVersao100, "001"}, {vlVersao101, "002"}, {vlVersao200, "002"}, {vlVersao201, "003"},
    {vlVersao202, "004"}, {vlVersao310, "005"}, {vlVersao320, "006"},
};
// The text given here is the name that the error message shows, and it is shorter than the name of
// the enumeration.
constexpr auto kCodVer = tabelaCodigos("TOrtaCodVer", kCodVerLinhas);

// Here the code is the position of the member with two digits: sdfDenegado is value 4 and is
// written "04".
constexpr Codigo<TOrtaCodSit> kCodSitLinhas[] = {
    {sdfRegular, "00"},      {sdfExtRegular, "01"},      {sdfCancelado, "02"},
    {sdfExtCancelado, "03"}, {sdfDenegado, "04"},        {sdfInutilizado, "05"},
    {sdfComplementar, "06"}, {sdfExtComplementar, "07"}, {sdfEspecial, "08"},
};
constexpr auto kCodSit = tabelaCodigos("TOrtaCodSit", kCodSitLinhas);

// The codes have gaps: csfCancelado is value 1 but is written "02", and csfOutros is value 2 but
// is written "99". The number of the member cannot stand in for its code.
constexpr Codigo<TOrtaCodSitF> kCodSitFLinhas[] = {
    {csffRegular, "00"},
    {csfCancelado, "02"},
    {csfOutros, "99"},
};
constexpr auto kCodSitF = tabelaCodigos("TOrtaCodSitF", kCodSitFLinhas);

// bccVazio takes value 0, so from there on value and code agree: bccDevolucaoSujeita is value 12
// and is written "12". A member put in the middle of the enumeration would break that agreement
// but not this table, which pairs by name.
constexpr Codigo<TOrtaNatBcCred> kNatBcCredLinhas[] = {
    {bccVazio, ""},
    {bccAqBensRevenda, "01"},
    {bccAqBensUtiComoInsumo, "02"},
    {bccAqServUtiComoInsumo, "03"},
    {bccEnergiaEletricaTermica, "04"},
    {bccAluguelPredios, "05"},
    {bccAluguelMaqEquipamentos, "06"},
    {bccArmazenagemMercadoria, "07"},
    {bccConArrendamentoMercantil, "08"},
    {bccMaqCredDepreciacao, "09"},
    {bccMaqCredAquisicao, "10"},
    {bccAmortizacaoDepreciacaoImoveis, "11"},
    {bccDevolucaoSujeita, "12"},
    {bccOutrasOpeComDirCredito, "13"},
    {bccAtTransporteSubcontratacao, "14"},
    {bccAtImobCustoIncorrido, "15"},
    {bccAtImobCustoOrcado, "16"},
    {bccAtPresServ, "17"},
    {bccEstoqueAberturaBens, "18"},
};
constexpr auto kNatBcCred = tabelaCodigos("TOrtaNatBcCred", kNatBcCredLinhas);

// One digit, counted from zero: indRepReceitaAuferida is value 1 and is written "1".
constexpr Codigo<TOrtaIndTpOperacaoReceita> kIndTpOperacaoReceitaLinhas[] = {
    {indRepCustosDespesasEncargos, "0"},
    {indRepReceitaAuferida, "1"},
    {indRepReceitaNaoAuferida, "2"},
};
constexpr auto kIndTpOperacaoReceita =
    tabelaCodigos("TOrtaIndTpOperacaoReceita", kIndTpOperacaoReceitaLinhas);

// The codes jump from "1" to "3" and then to "9", so opSecexRFB, value 1, is written "3". opNenhum
// has a row as well.
constexpr Codigo<TOrtaOrigemProcesso> kOrigemProcessoLinhas[] = {
    {opJusticaFederal, "1"},
    {opSecexRFB, "3"},
    {opOutros, "9"},
    {opNenhum, ""},
};
constexpr auto kOrigemProcesso = tabelaCodigos("TOrtaOrigemProcesso", kOrigemProcessoLinhas);

// A reduction is written "0" and an increase "1", the same as the values of the members.
constexpr Codigo<TOrtaIndAJ> kIndAJLinhas[] = {
    {indAjReducao, "0"},
    {indAjAcressimo, "1"},
};
constexpr auto kIndAJ = tabelaCodigos("TOrtaIndAJ", kIndAJLinhas);

// The codes come in separate ranges, 01 to 04, 31 and 32, 51 to 54, 70 to 72, and 99.
// ccApuradaPorST is value 4 and is written "31"; ccAcumAliqBasica is value 6 and is written "51".
constexpr Codigo<TOrtaCodCont> kCodContLinhas[] = {
    {ccNaoAcumAliqBasica, "01"},      {ccNaoAcumAliqDiferenciada, "02"},
    {ccNaoAcumAliqUnidProduto, "03"}, {ccNaoAcumAliqBasicaAtivImobiliaria, "04"},
    {ccApuradaPorST, "31"},           {ccApuradaPorSTManaus, "32"},
    {ccAcumAliqBasica, "51"},         {ccAcumAliqDiferenciada, "52"},
    {ccAcumAliqUnidProduto, "53"},    {ccAcumAliqBasicaAtivImobiliaria, "54"},
    {ccApuradaAtivImobiliaria, "70"}, {ccApuradaSCPNaoCumulativa, "71"},
    {ccApuradaSCPCumulativa, "72"},   {ccPISPasepSalarios, "99"},
};
constexpr auto kCodCont = tabelaCodigos("TOrtaCodCont", kCodContLinhas);

// Position plus one up to itcMedicos, value 5 and code "06"; itcOutras then jumps from value 6 to
// code "99".
constexpr Codigo<TOrtaIndTipCoop> kIndTipCoopLinhas[] = {
    {itcProdAgropecuaria, "01"}, {itcConsumo, "02"}, {itcCredito, "03"}, {itcEletRural, "04"},
    {itcTransCargas, "05"},      {itcMedicos, "06"}, {itcOutras, "99"},
};
constexpr auto kIndTipCoop = tabelaCodigos("TOrtaIndTipCoop", kIndTipCoopLinhas);

// Position plus one for the first twelve members: codAjLCP224ConcesCredTrib is value 11 and is
// written "12". The last one leaves the series, with value 12 and code "25".
constexpr Codigo<TOrtaCodAj> kCodAjLinhas[] = {
    {codAjAcaoJudicial, "01"},         {codAjProAdministrativo, "02"},
    {codAjLegTributaria, "03"},        {codAjEspRTI, "04"},
    {codAjOutrasSituacaoes, "05"},     {codAjEstorno, "06"},
    {codAjCPRBAdocaoRegCaixa, "07"},   {codAjCPRBDiferValRecPer, "08"},
    {codAjCPRBAdicValDifPerAnt, "09"}, {codAjLCP224Isencao, "10"},
    {codAjLCP224AliqZero, "11"},       {codAjLCP224ConcesCredTrib, "12"},
    {codAjIcmsDestDFCompl, "25"},
};
constexpr auto kCodAj = tabelaCodigos("TOrtaCodAj", kCodAjLinhas);

// The codes are not contiguous: tcaICMSaRecolher is value 2 and is written "21", and
// tcaICMSDestacado is value 3 and is written "25".
constexpr Codigo<TOrtaTabCodAjBaseCalcContrib> kTabCodAjBaseCalcLinhas[] = {
    {tcaVendasCanceladas, "01"}, {tcaDevolucoesVendas, "02"},    {tcaICMSaRecolher, "21"},
    {tcaICMSDestacado, "25"},    {tcaOutrVlrsDecJudicial, "41"}, {tcaOutrVlrsSemDecJudicial, "42"},
};
constexpr auto kTabCodAjBaseCalc = tabelaCodigos("TOrtaTabCodAjBaseCalcContrib", kTabCodAjBaseCalcLinhas);

// Position plus one with two digits, so iaaRefPisCofins, value 0, is written "01".
constexpr Codigo<TOrtaIndicadorApropAjuste> kIndicadorApropAjusteLinhas[] = {
    {iaaRefPisCofins, "01"},
    {iaaUnicaPISPasep, "02"},
    {iaaRefUnicaCofins, "03"},
};
constexpr auto kIndicadorApropAjuste =
    tabelaCodigos("TOrtaIndicadorApropAjuste", kIndicadorApropAjusteLinhas);

// opcVazio is listed last, as in the enumeration, so value 0 belongs to the domestic market and
// not to the vazio member.
constexpr Codigo<TOrtaIndOrigCred> kIndOrigCredLinhas[] = {
    {opcMercadoInterno, "0"},
    {opcImportacao, "1"},
    {opcVazio, ""},
};
constexpr auto kIndOrigCred = tabelaCodigos("TOrtaIndOrigCred", kIndOrigCredLinhas);

// There is no row with code "02": iocInstalacoes is value 1 and is written "03", and the codes run
// on from there to "06" before the jump to "99".
constexpr Codigo<TOrtaIdentBemImob> kIdentBemImobLinhas[] = {
    {iocEdificacoesBenfeitorias, "01"},
    {iocInstalacoes, "03"},
    {iocMaquinas, "04"},
    {iocEquipamentos, "05"},
    {iocVeiculos, "06"},
    {iocOutros, "99"},
};
constexpr auto kIdentBemImob = tabelaCodigos("TOrtaIdentBemImob", kIdentBemImobLinhas);

// ubiOutros is value 3 but is written "9", while the members before it are written as position
// plus one.
constexpr Codigo<TOrtaIndUtilBemImob> kIndUtilBemImobLinhas[] = {
    {ubiProducaoBensDestinadosVenda, "1"},
    {ubiPrestacaoServicos, "2"},
    {ubiLocacaoTerceiros, "3"},
    {ubiOutros, "9"},
};
constexpr auto kIndUtilBemImob = tabelaCodigos("TOrtaIndUtilBemImob", kIndUtilBemImobLinhas);

// The codes do not follow the length of the term: 48 months is "4" and 6 months is "5". inrOutra
// is value 5 and is written "9".
constexpr Codigo<TOrtaIndNrParc> kIndNrParcLinhas[] = {
    {inrIntegral, "1"}, {inr12Meses, "2"}, {inr24Meses, "3"},
    {inr48Meses, "4"},  {inr6Meses, "5"},  {inrOutra, "9"},
};
constexpr auto kIndNrParc = tabelaCodigos("TOrtaIndNrParc", kIndNrParcLinhas);

// Also serves COFINS, through the cast in CstCofinsToStr, so a change to a row here changes the
// COFINS field too. The codes run in ranges with gaps: stpisSuspensaoContribuicao is value 8 and
// is written "09", and the next member, value 9, is written "49".
constexpr Codigo<TOrtaCstPis> kCstPisLinhas[] = {
    {stpisValorAliquotaNormal, "01"},
    {stpisValorAliquotaDiferenciada, "02"},
    {stpisQtdeAliquotaUnidade, "03"},
    {stpisMonofaticaAliquotaZero, "04"},
    {stpisValorAliquotaPorST, "05"},
    {stpisAliquotaZero, "06"},
    {stpisIsentaContribuicao, "07"},
    {stpisSemIncidenciaContribuicao, "08"},
    {stpisSuspensaoContribuicao, "09"},
    {stpisOutrasOperacoesSaida, "49"},
    {stpisOperCredExcRecTribMercInt, "50"},
    {stpisOperCredExcRecNaoTribMercInt, "51"},
    {stpisOperCredExcRecExportacao, "52"},
    {stpisOperCredRecTribNaoTribMercInt, "53"},
    {stpisOperCredRecTribMercIntEExportacao, "54"},
    {stpisOperCredRecNaoTribMercIntEExportacao, "55"},
    {stpisOperCredRecTribENaoTribMercIntEExportacao, "56"},
    {stpisCredPresAquiExcRecTribMercInt, "60"},
    {stpisCredPresAquiExcRecNaoTribMercInt, "61"},
    {stpisCredPresAquiExcExcRecExportacao, "62"},
    {stpisCredPresAquiRecTribNaoTribMercInt, "63"},
    {stpisCredPresAquiRecTribMercIntEExportacao, "64"},
    {stpisCredPresAquiRecNaoTribMercIntEExportacao, "65"},
    {stpisCredPresAquiRecTribENaoTribMercIntEExportacao, "66"},
    {stpisOutrasOperacoes_CredPresumido, "67"},
    {stpisOperAquiSemDirCredito, "70"},
    {stpisOperAquiComIsensao, "71"},
    {stpisOperAquiComSuspensao, "72"},
    {stpisOperAquiAliquotaZero, "73"},
    {stpisOperAqui_SemIncidenciaContribuicao, "74"},
    {stpisOperAquiPorST, "75"},
    {stpisOutrasOperacoesEntrada, "98"},
    {stpisOutrasOperacoes, "99"},
    {stpisNenhum, ""},
};
constexpr auto kCstPis = tabelaCodigos("TOrtaCstPis", kCstPisLinhas);

// A short list with its own numbering, though its codes also occur in kCstPisLinhas.
// stpiscofinsOperTribuAliqZero is value 1 here and is written "06", the code that
// stpisAliquotaZero, value 5, has there.
constexpr Codigo<TOrtaCstPisCofins> kCstPisCofinsLinhas[] = {
    {stpiscofinsOperTribuComAliqBasica, "01"},
    {stpiscofinsOperTribuAliqZero, "06"},
    {stpiscofinsOperIsentaContribuicao, "07"},
    {stpiscofinsOperSemIncidenciaContribuicao, "08"},
    {stpiscofinsOperComSuspensaoContribuicao, "09"},
    {stpiscofinsOutrasOperacoesSaida, "49"},
    {stpiscofinsOutrasDespesas, "99"},
    {stpiscofinsNenhum, ""},
};
constexpr auto kCstPisCofins = tabelaCodigos("TOrtaCstPisCofins", kCstPisCofinsLinhas);

// The first digit is the origin of the goods and the other two are the tax situation, so
// sticmsIsenta is "040" and its counterparts are "140", "240" and so on up to csticms840. The
// Simples Nacional rows hold a three-digit code of another list instead. Some texts therefore
// occur twice: "300" belongs to csticms300 and to sticmsSimplesNacionalImune, and "102" and "202"
// are shared with monofásica rows. Going from value to code is unambiguous, but a code alone does
// not identify the value.
constexpr Codigo<TOrtaCstIcms> kCstIcmsLinhas[] = {
    {sticmsNenhum, ""},
    {sticmsTributadaIntegralmente, "000"},
    {sticmsTributadaComCobracaPorST, "010"},
    {sticmsComReducao, "020"},
    {sticmsIsentaComCobracaPorST, "030"},
    {sticmsIsenta, "040"},
    {sticmsNaoTributada, "041"},
    {sticmsSuspensao, "050"},
    {sticmsDiferimento, "051"},
    {sticmsCobradoAnteriormentePorST, "060"},
    {sticmsComReducaoPorST, "070"},
    {sticmsOutros, "090"},
    {sticmsEstrangeiraImportacaoDiretaTributadaIntegralmente, "100"},
    {sticmsEstrangeiraImportacaoDiretaTributadaComCobracaPorST, "110"},
    {sticmsEstrangeiraImportacaoDiretaComReducao, "120"},
    {sticmsEstrangeiraImportacaoDiretaIsentaComCobracaPorST, "130"},
    {sticmsEstrangeiraImportacaoDiretaIsenta, "140"},
    {sticmsEstrangeiraImportacaoDiretaNaoTributada, "141"},
    {sticmsEstrangeiraImportacaoDiretaSuspensao, "150"},
    {sticmsEstrangeiraImportacaoDiretaDiferimento, "151"},
    {sticmsEstrangeiraImportacaoDiretaCobradoAnteriormentePorST, "160"},
    {sticmsEstrangeiraImportacaoDiretaComReducaoPorST, "170"},
    {sticmsEstrangeiraImportacaoDiretaOutros, "190"},
    {sticmsEstrangeiraAdqMercIntTributadaIntegralmente, "200"},
    {sticmsEstrangeiraAdqMercIntTributadaComCobracaPorST, "210"},
    {sticmsEstrangeiraAdqMercIntComReducao, "220"},
    {sticmsEstrangeiraAdqMercIntIsentaComCobracaPorST, "230"},
    {sticmsEstrangeiraAdqMercIntIsenta, "240"},
    {sticmsEstrangeiraAdqMercIntNaoTributada, "241"},
    {sticmsEstrangeiraAdqMercIntSuspensao, "250"},
    {sticmsEstrangeiraAdqMercIntDiferimento, "251"},
    {sticmsEstrangeiraAdqMercIntCobradoAnteriormentePorST, "260"},
    {sticmsEstrangeiraAdqMercIntComReducaoPorST, "270"},
    {sticmsEstrangeiraAdqMercIntOutros, "290"},
    {csticms300, "300"},
    {csticms310, "310"},
    {csticms320, "320"},
    {csticms330, "330"},
    {csticms340, "340"},
    {csticms341, "341"},
    {csticms350, "350"},
    {csticms351, "351"},
    {csticms360, "360"},
    {csticms370, "370"},
    {csticms390, "390"},
    {csticms400, "400"},
    {csticms410, "410"},
    {csticms420, "420"},
    {csticms430, "430"},
    {csticms440, "440"},
    {csticms441, "441"},
    {csticms450, "450"},
    {csticms451, "451"},
    {csticms460, "460"},
    {csticms470, "470"},
    {csticms490, "490"},
    {csticms500, "500"},
    {csticms510, "510"},
    {csticms520, "520"},
    {csticms530, "530"},
    {csticms540, "540"},
    {csticms541, "541"},
    {csticms550, "550"},
    {csticms551, "551"},
    {csticms560, "560"},
    {csticms570, "570"},
    {csticms590, "590"},
    {csticms600, "600"},
    {csticms610, "610"},
    {csticms620, "620"},
    {csticms630, "630"},
    {csticms640, "640"},
    {csticms641, "641"},
    {csticms650, "650"},
    {csticms651, "651"},
    {csticms660, "660"},
    {csticms670, "670"},
    {csticms690, "690"},
    {csticms700, "700"},
    {csticms710, "710"},
    {csticms720, "720"},
    {csticms730, "730"},
    {csticms740, "740"},
    {csticms741, "741"},
    {csticms750, "750"},
    {csticms751, "751"},
    {csticms760, "760"},
    {csticms770, "770"},
    {csticms790, "790"},
    {csticms800, "800"},
    {csticms810, "810"},
    {csticms820, "820"},
    {csticms830, "830"},
    {csticms840, "840"},
    {csticms841, "841"},
    {csticms850, "850"},
    {csticms851, "851"},
    {csticms860, "860"},
    {csticms870, "870"},
    {csticms890, "890"},
    {sticmsSimplesNacionalTributadaComPermissaoCredito, "101"},
    {sticmsSimplesNacionalTributadaSemPermissaoCredito, "102"},
    {sticmsSimplesNacionalIsencaoPorFaixaReceitaBruta, "103"},
    {sticmsSimplesNacionalTributadaComPermissaoCreditoComST, "201"},
    {sticmsSimplesNacionalTributadaSemPermissaoCreditoComST, "202"},
    {sticmsSimplesNacionalIsencaoPorFaixaReceitaBrutaComST, "203"},
    {sticmsSimplesNacionalImune, "300"},
    {sticmsSimplesNacionalNaoTributada, "400"},
    {sticmsSimplesNacionalCobradoAnteriormentePorST, "500"},
    {sticmsSimplesNacionalOutros, "900"},
    {sticmsTributacaoMonofasicaPropriaCombustives, "002"},
    {sticmsTributacaoMonofasicaPropriacomRetencaoCombustiveis, "015"},
    {sticmsTributacaoMonofasicaRecolhimentoDiferidoCombustiveis, "053"},
    {sticmsTributacaoMonofasicaCombustiveisCobradoAnteriormente, "061"},
    {sticmsEstrangeiraImpDiretaTributacaoMonofasicaPropriaCombustives, "102"},
    {sticmsEstrangeiraImpDiretaTributacaoMonofasicaPropriacomRetencaoCombustiveis, "115"},
    {sticmsEstrangeiraImpDiretaTributacaoMonofasicaRecolhimentoDiferidoCombustiveis, "153"},
    {sticmsEstrangeiraImpDiretaTributacaoMonofasicaCombustiveisCobradoAnteriormente, "161"},
    {sticmsEstrangeiraAdqMercIntTributacaoMonofasicaPropriaCombustives, "202"},
    {sticmsEstrangeiraAdqMercIntTributacaoMonofasicaPropriacomRetencaoCombustiveis, "215"},
    {sticmsEstrangeiraAdqMercIntTributacaoMonofasicaRecolhimentoDiferidoCombustiveis, "253"},
    {sticmsEstrangeiraAdqMercIntTributacaoMonofasicaCombustiveisCobradoAnteriormente, "261"},
};
constexpr auto kCstIcms = tabelaCodigos("TOrtaCstIcms", kCstIcmsLinhas);

// Entries take 00 to 05 and 49, exits 50 to 55 and 99. An exit code is the code of the matching
// entry plus 50: stipiEntradaIsenta is "02" and stipiSaidaIsenta is "52".
constexpr Codigo<TOrtaCstIpi> kCstIpiLinhas[] = {
    {stipiEntradaRecuperacaoCredito, "00"},
    {stipiEntradaTributradaZero, "01"},
    {stipiEntradaIsenta, "02"},
    {stipiEntradaNaoTributada, "03"},
    {stipiEntradaImune, "04"},
    {stipiEntradaComSuspensao, "05"},
    {stipiOutrasEntradas, "49"},
    {stipiSaidaTributada, "50"},
    {stipiSaidaTributadaZero, "51"},
    {stipiSaidaIsenta, "52"},
    {stipiSaidaNaoTributada, "53"},
    {stipiSaidaImune, "54"},
    {stipiSaidaComSuspensao, "55"},
    {stipiOutrasSaidas, "99"},
    {stipiVazio, ""},
};
constexpr auto kCstIpi = tabelaCodigos("TOrtaCstIpi", kCstIpiLinhas);

// The code is the value of the member: entry "0", exit "1".
constexpr Codigo<TOrtaIndTipoOper> kIndTipoOperLinhas[] = {
    {tpEntradaAquisicao, "0"},
    {tpSaidaPrestacao, "1"},
};
constexpr auto kIndTipoOper = tabelaCodigos("TOrtaIndTipoOper", kIndTipoOperLinhas);

// The first five codes equal the values of the members, then tfSemCobrancaFrete, value 5, jumps to
// "9".
constexpr Codigo<TOrtaIndFrt> kIndFrtLinhas[] = {
    {tfPorContaEmitente, "0"},
    {tfPorContaDestinatario, "1"},
    {tfPorContaTerceiros, "2"},
    {tfProprioPorContaEmitente, "3"},
    {tfProprioPorContaDestinatario, "4"},
    {tfSemCobrancaFrete, "9"},
    {tfNenhum, ""},
};
constexpr auto kIndFrt = tabelaCodigos("TOrtaIndFrt", kIndFrtLinhas);

// COFINS has the same situations as PIS, in the same order.
static_assert(static_cast<int>(stcofinsNenhum) == static_cast<int>(stpisNenhum));

} // namespace

// Strict lookup: a number cast to the enumeration that has no row raises EOrtaSPEDException, so no
// QString is built from it.
QString CodVerToStr(TOrtaVersaoLeiauteSPEDContribuicoes AValue) {
    return QLatin1String(codigoEstrito(kCodVer, AValue));
}

// Reads the table without the contem test of codigoEstrito, so a value without a row does not
// reach valorInvalido from here.
QString CodSitToStr(TOrtaCodSit AValue) {
    return QLatin1String(kCodSit.codigoAscii(AValue));
}

// Strict, unlike CodSitToStr, although both write a document situation.
QString CodSitFToStr(TOrtaCodSitF AValue) {
    return QLatin1String(codigoEstrito(kCodSitF, AValue));
}

QString NatBcCredToStr(TOrtaNatBcCred AValue) {
    return QLatin1String(kNatBcCred.codigoAscii(AValue));
}

QString IndTpOperacaoReceitaToStr(TOrtaIndTpOperacaoReceita AValue) {
    return QLatin1String(kIndTpOperacaoReceita.codigoAscii(AValue));
}

QString OrigemProcessoToStr(TOrtaOrigemProcesso AValue) {
    return QLatin1String(kOrigemProcesso.codigoAscii(AValue));
}

QString IndAJToStr(TOrtaIndAJ AValue) {
    return QLatin1String(kIndAJ.codigoAscii(AValue));
}

// Strict: the exception is thrown before the conversion, so the caller gets either a code that
// stands in kCodContLinhas or no result.
QString CodContToStr(TOrtaCodCont AValue) {
    return QLatin1String(codigoEstrito(kCodCont, AValue));
}

QString IndTipCoopToStr(TOrtaIndTipCoop AValue) {
    return QLatin1String(codigoEstrito(kIndTipCoop, AValue));
}

// Strict. Value 12 gives "25"; a cast 13, one past the last member, raises with the table name
// TOrtaCodAj.
QString CodAjToStr(TOrtaCodAj AValue) {
    return QLatin1String(codigoEstrito(kCodAj, AValue));
}

QString TabCodAjBaseCalcToStr(TOrtaTabCodAjBaseCalcContrib AValue) {
    return QLatin1String(codigoEstrito(kTabCodAjBaseCalc, AValue));
}

QString IndicadorApropAjusteToStr(TOrtaIndicadorApropAjuste AValue) {
    return QLatin1String(codigoEstrito(kIndicadorApropAjuste, AValue));
}

QString IndOrigCredToStr(TOrtaIndOrigCred AValue) {
    return QLatin1String(kIndOrigCred.codigoAscii(AValue));
}

QString IdentBemImobToStr(TOrtaIdentBemImob AValue) {
    return QLatin1String(kIdentBemImob.codigoAscii(AValue));
}

QString IndUtilBemImobToStr(TOrtaIndUtilBemImob AValue) {
    return QLatin1String(kIndUtilBemImob.codigoAscii(AValue));
}

QString IndNrParcToStr(TOrtaIndNrParc AValue) {
    return QLatin1String(kIndNrParc.codigoAscii(AValue));
}

// The code comes back as a pointer into the constexpr table, and the QString made from it on
// return is a copy that the caller owns.
QString CstPisToStr(TOrtaCstPis AValue) {
    return QLatin1String(kCstPis.codigoAscii(AValue));
}

// The cast keeps the number and changes only the type, so it relies on both enumerations listing
// the same situations in the same order: stcofinsAliquotaZero is 5, becomes stpisAliquotaZero and
// gives "06". The static_assert above compares the last members only; it stops a member added to
// one list alone, but two members swapped in one list would still compile and write each other's
// code.
QString CstCofinsToStr(TOrtaCstCofins AValue) {
    return CstPisToStr(static_cast<TOrtaCstPis>(AValue));
}

QString CstPisCofinsToStr(TOrtaCstPisCofins AValue) {
    return QLatin1String(kCstPisCofins.codigoAscii(AValue));
}

// Searches the table for each call and allocates a QString. CstIcmsAscii gives the same code for a
// value that has a row, without the allocation.
QString CstIcmsToStr(TOrtaCstIcms AValue) {
    return QLatin1String(kCstIcms.codigoAscii(AValue));
}

QString CstIpiToStr(TOrtaCstIpi AValue) {
    return QLatin1String(kCstIpi.codigoAscii(AValue));
}

QString IndTipoOperToStr(TOrtaIndTipoOper AValue) {
    return QLatin1String(kIndTipoOper.codigoAscii(AValue));
}

QString IndFrtToStr(TOrtaIndFrt AValue) {
    return QLatin1String(kIndFrt.codigoAscii(AValue));
}

// The static object is built on the first call, once even if several threads make that call
// together, and is only read afterwards. The class arguments are deduced from the table. The
// result points to a string literal, so the caller must not free it.
const char* CodSitAscii(TOrtaCodSit AValue) {
    static const CodigosPorValor codigos(kCodSit);
    return codigos(AValue);
}

// A COFINS value does not convert to this parameter type by itself; it needs the same cast that
// CstCofinsToStr makes.
const char* CstPisAscii(TOrtaCstPis AValue) {
    static const CodigosPorValor codigos(kCstPis);
    return codigos(AValue);
}

// The one table here with values past the direct range. sticmsIsenta is value 5 and comes from the
// array, while sticmsSimplesNacionalOutros is value 109 and goes through codigoAscii of the table.
const char* CstIcmsAscii(TOrtaCstIcms AValue) {
    static const CodigosPorValor codigos(kCstIcms);
    return codigos(AValue);
}

const char* CstIpiAscii(TOrtaCstIpi AValue) {
    static const CodigosPorValor codigos(kCstIpi);
    return codigos(AValue);
}

// Even this two-row table gets the full array of 64 slots; only slots 0 and 1 are filled.
const char* IndTipoOperAscii(TOrtaIndTipoOper AValue) {
    static const CodigosPorValor codigos(kIndTipoOper);
    return codigos(AValue);
}

const char* IndFrtAscii(TOrtaIndFrt AValue) {
    static const CodigosPorValor codigos(kIndFrt);
    return codigos(AValue);
}

} // namespace ortaga::fiscal::sped::epc
