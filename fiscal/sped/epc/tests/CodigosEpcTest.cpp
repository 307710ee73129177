// Golden tables of the EFD Contribuições codes, written out from the published layout of the file and
// checked through the writer of each enumeration (a strict writer refuses a value outside its table).

#include "OrtaEPCBlocos.h"

#include "ConfereCodigos.h"

using namespace ortaga::fiscal::sped::epc;

using ortaga::test::CodigoEsperado;
using ortaga::test::confereCodigos;

// Ties each layout version to the code CodVerToStr has to write for it. The tests below have the
// same shape: a local table of values and expected texts, then one confereCodigos call that takes
// the table and the writer. Nothing here derives the rows from the enumeration, so a new
// enumerator is covered only once it gets a row by hand.
TEST(CodigosEpc, VersaoLeiauteSPEDContribuicoes) {
    // vlVersao101 and vlVersao200 both expect "002", so the code alone cannot say which of the two
    // versions was meant. From there on the number runs one behind the row: vlVersao201 is the
    // fourth row and expects "003", vlVersao320 is the seventh and expects "006".
    const CodigoEsperado<TOrtaVersaoLeiauteSPEDContribuicoes> linhas[] = {
        {TOrtaVersaoLeiauteSPEDContribuicoes::vlVersao100, "001"},
        {TOrtaVersaoLeiauteSPEDContribuicoes::vlVersao101, "002"},
        {TOrtaVersaoLeiauteSPEDContribuicoes::vlVersao200, "002"},
        {TOrtaVersaoLeiauteSPEDContribuicoes::vlVersao201, "003"},
        {TOrtaVersaoLeiauteSPEDContribuicoes::vlVersao202, "004"},
        {TOrtaVersaoLeiauteSPEDContribuicoes::vlVersao310, "005"},
        {TOrtaVersaoLeiauteSPEDContribuicoes::vlVersao320, "006"},
    };
    // The name is plain text that the compiler does not tie to the type, so renaming the
    // enumeration means editing it by hand. No row count goes with the table; the array is all the
    // helper has to take it from. Of the five slots in the braces only the first, the writer, is
    // filled, so the check runs from value to code.
    confereCodigos("TOrtaVersaoLeiauteSPEDContribuicoes", linhas,
                   {CodVerToStr, nullptr, nullptr, nullptr, nullptr});
}

// Nine consecutive codes, "00" to "08". Three of the values have an Ext form that takes the next
// odd code: regular 00 and 01, cancelled 02 and 03, complementary 06 and 07. Codes 04 and 05 are
// not such a pair, so the rule "add one for Ext" does not hold across the table.
TEST(CodigosEpc, CodSit) {
    // The leading zero belongs to the expected text: sdfComplementar is "06", and a writer that
    // returned "6" would not match its row.
    const CodigoEsperado<TOrtaCodSit> linhas[] = {
        {TOrtaCodSit::sdfRegular, "00"},      {TOrtaCodSit::sdfExtRegular, "01"},
        {TOrtaCodSit::sdfCancelado, "02"},    {TOrtaCodSit::sdfExtCancelado, "03"},
        {TOrtaCodSit::sdfDenegado, "04"},     {TOrtaCodSit::sdfInutilizado, "05"},
        {TOrtaCodSit::sdfComplementar, "06"}, {TOrtaCodSit::sdfExtComplementar, "07"},
        {TOrtaCodSit::sdfEspecial, "08"},
    };
    confereCodigos("TOrtaCodSit", linhas, {CodSitToStr, nullptr, nullptr, nullptr, nullptr});
}

// A separate, shorter enumeration beside TOrtaCodSit. Regular and cancelled keep the codes they
// have there, "00" and "02", while "99" exists only in this one.
TEST(CodigosEpc, CodSitF) {
    // The codes have gaps, so a writer cannot number the values by position: csfCancelado is the
    // second row and expects "02", csfOutros is the third and expects "99".
    const CodigoEsperado<TOrtaCodSitF> linhas[] = {
        {TOrtaCodSitF::csffRegular, "00"},
        {TOrtaCodSitF::csfCancelado, "02"},
        {TOrtaCodSitF::csfOutros, "99"},
    };
    confereCodigos("TOrtaCodSitF", linhas, {CodSitFToStr, nullptr, nullptr, nullptr, nullptr});
}

// Two-digit codes that run without a gap from "01" to "18" after the bccVazio row. MesCompletoTest
// uses this enumeration in M105, with bccAqBensRevenda, and in M505, with bccVazio.
TEST(CodigosEpc, NatBcCred) {
    // If bccVazio is counted as row zero, the row number equals the code: bccAluguelPredios is row
    // 5 and expects "05", bccEstoqueAberturaBens is row 18 and expects "18". Each row still names
    // its own value, so reordering the rows does not change what is expected of the writer.
    const CodigoEsperado<TOrtaNatBcCred> linhas[] = {
        {TOrtaNatBcCred::bccVazio, ""},
        {TOrtaNatBcCred::bccAqBensRevenda, "01"},
        {TOrtaNatBcCred::bccAqBensUtiComoInsumo, "02"},
        {TOrtaNatBcCred::bccAqServUtiComoInsumo, "03"},
        {TOrtaNatBcCred::bccEnergiaEletricaTermica, "04"},
        {TOrtaNatBcCred::bccAluguelPredios, "05"},
        {TOrtaNatBcCred::bccAluguelMaqEquipamentos, "06"},
        {TOrtaNatBcCred::bccArmazenagemMercadoria, "07"},
        {TOrtaNatBcCred::bccConArrendamentoMercantil, "08"},
        {TOrtaNatBcCred::bccMaqCredDepreciacao, "09"},
        {TOrtaNatBcCred::bccMaqCredAquisicao, "10"},
        {TOrtaNatBcCred::bccAmortizacaoDepreciacaoImoveis, "11"},
        {TOrtaNatBcCred::bccDevolucaoSujeita, "12"},
        {TOrtaNatBcCred::bccOutrasOpeComDirCredito, "13"},
        {TOrtaNatBcCred::bccAtTransporteSubcontratacao, "14"},
        {TOrtaNatBcCred::bccAtImobCustoIncorrido, "15"},
        {TOrtaNatBcCred::bccAtImobCustoOrcado, "16"},
        {TOrtaNatBcCred::bccAtPresServ, "17"},
        {TOrtaNatBcCred::bccEstoqueAberturaBens, "18"},
    };
    confereCodigos("TOrtaNatBcCred", linhas, {NatBcCredToStr, nullptr, nullptr, nullptr, nullptr});
}

// These indicators have one digit and no padding, so indRepReceitaAuferida is "1" here, where a
// two-digit table such as TOrtaNatBcCred would want "01". The width belongs to each enumeration
// and cannot be shared between writers.
TEST(CodigosEpc, IndTpOperacaoReceita) {
    const CodigoEsperado<TOrtaIndTpOperacaoReceita> linhas[] = {
        {TOrtaIndTpOperacaoReceita::indRepCustosDespesasEncargos, "0"},
        {TOrtaIndTpOperacaoReceita::indRepReceitaAuferida, "1"},
        {TOrtaIndTpOperacaoReceita::indRepReceitaNaoAuferida, "2"},
    };
    confereCodigos("TOrtaIndTpOperacaoReceita", linhas,
                   {IndTpOperacaoReceitaToStr, nullptr, nullptr, nullptr, nullptr});
}

// The numbered codes are 1, 3 and 9, so the value cannot be computed from its place in the table:
// opSecexRFB is the second row and expects "3". The month test sets this value in register 1809
// and opNenhum in I399.
TEST(CodigosEpc, OrigemProcesso) {
    const CodigoEsperado<TOrtaOrigemProcesso> linhas[] = {
        {TOrtaOrigemProcesso::opJusticaFederal, "1"},
        {TOrtaOrigemProcesso::opSecexRFB, "3"},
        {TOrtaOrigemProcesso::opOutros, "9"},
        {TOrtaOrigemProcesso::opNenhum, ""},
    };
    confereCodigos("TOrtaOrigemProcesso", linhas, {OrigemProcessoToStr, nullptr, nullptr, nullptr, nullptr});
}

// The digit gives the direction of an adjustment: "0" lowers and "1" raises. Swapping the two
// would still give a well-formed code but would reverse the meaning of the adjustment, so the pair
// is pinned here.
TEST(CodigosEpc, IndAJ) {
    const CodigoEsperado<TOrtaIndAJ> linhas[] = {
        {TOrtaIndAJ::indAjReducao, "0"},
        {TOrtaIndAJ::indAjAcressimo, "1"},
    };
    confereCodigos("TOrtaIndAJ", linhas, {IndAJToStr, nullptr, nullptr, nullptr, nullptr});
}

// The codes fall into blocks: 01 to 04, 31 and 32, 51 to 54, 70 to 72, and 99 alone. A new value
// has to be given its code explicitly, because the next row does not mean the next number:
// ccApuradaPorSTManaus is "32" and the row after it is "51".
TEST(CodigosEpc, CodCont) {
    // The NaoAcum and Acum rows run in parallel, 50 apart: ccNaoAcumAliqDiferenciada is "02" and
    // ccAcumAliqDiferenciada is "52", and the real-estate pair is "04" and "54". This helps when
    // checking a row by eye. The 31, 32 and 70 to 72 rows have no such partner.
    const CodigoEsperado<TOrtaCodCont> linhas[] = {
        {TOrtaCodCont::ccNaoAcumAliqBasica, "01"},
        {TOrtaCodCont::ccNaoAcumAliqDiferenciada, "02"},
        {TOrtaCodCont::ccNaoAcumAliqUnidProduto, "03"},
        {TOrtaCodCont::ccNaoAcumAliqBasicaAtivImobiliaria, "04"},
        {TOrtaCodCont::ccApuradaPorST, "31"},
        {TOrtaCodCont::ccApuradaPorSTManaus, "32"},
        {TOrtaCodCont::ccAcumAliqBasica, "51"},
        {TOrtaCodCont::ccAcumAliqDiferenciada, "52"},
        {TOrtaCodCont::ccAcumAliqUnidProduto, "53"},
        {TOrtaCodCont::ccAcumAliqBasicaAtivImobiliaria, "54"},
        {TOrtaCodCont::ccApuradaAtivImobiliaria, "70"},
        {TOrtaCodCont::ccApuradaSCPNaoCumulativa, "71"},
        {TOrtaCodCont::ccApuradaSCPCumulativa, "72"},
        {TOrtaCodCont::ccPISPasepSalarios, "99"},
    };
    confereCodigos("TOrtaCodCont", linhas, {CodContToStr, nullptr, nullptr, nullptr, nullptr});
}

// Codes 01 to 06 are consecutive and the catch-all itcOutras jumps to "99", so a value added
// before it does not move it.
TEST(CodigosEpc, IndTipCoop) {
    const CodigoEsperado<TOrtaIndTipCoop> linhas[] = {
        {TOrtaIndTipCoop::itcProdAgropecuaria, "01"}, {TOrtaIndTipCoop::itcConsumo, "02"},
        {TOrtaIndTipCoop::itcCredito, "03"},          {TOrtaIndTipCoop::itcEletRural, "04"},
        {TOrtaIndTipCoop::itcTransCargas, "05"},      {TOrtaIndTipCoop::itcMedicos, "06"},
        {TOrtaIndTipCoop::itcOutras, "99"},
    };
    confereCodigos("TOrtaIndTipCoop", linhas, {IndTipCoopToStr, nullptr, nullptr, nullptr, nullptr});
}

// Codes 01 to 12 follow each other and then codAjIcmsDestDFCompl jumps to "25". It is the
// thirteenth row, so numbering by position would give "13" and fail here.
TEST(CodigosEpc, CodAj) {
    // Padding stops at the tenth code: codAjCPRBAdicValDifPerAnt is "09" and codAjLCP224Isencao is
    // "10". A writer that put a fixed "0" in front of the number would pass the first nine rows
    // and break on "010".
    const CodigoEsperado<TOrtaCodAj> linhas[] = {
        {TOrtaCodAj::codAjAcaoJudicial, "01"},         {TOrtaCodAj::codAjProAdministrativo, "02"},
        {TOrtaCodAj::codAjLegTributaria, "03"},        {TOrtaCodAj::codAjEspRTI, "04"},
        {TOrtaCodAj::codAjOutrasSituacaoes, "05"},     {TOrtaCodAj::codAjEstorno, "06"},
        {TOrtaCodAj::codAjCPRBAdocaoRegCaixa, "07"},   {TOrtaCodAj::codAjCPRBDiferValRecPer, "08"},
        {TOrtaCodAj::codAjCPRBAdicValDifPerAnt, "09"}, {TOrtaCodAj::codAjLCP224Isencao, "10"},
        {TOrtaCodAj::codAjLCP224AliqZero, "11"},       {TOrtaCodAj::codAjLCP224ConcesCredTrib, "12"},
        {TOrtaCodAj::codAjIcmsDestDFCompl, "25"},
    };
    confereCodigos("TOrtaCodAj", linhas, {CodAjToStr, nullptr, nullptr, nullptr, nullptr});
}

// Another adjustment table, not to be mixed with TOrtaCodAj. The two share digits with different
// meanings: "25" is tcaICMSDestacado here and codAjIcmsDestDFCompl there, and "01" is
// tcaVendasCanceladas here and codAjAcaoJudicial there.
TEST(CodigosEpc, TabCodAjBaseCalcContrib) {
    const CodigoEsperado<TOrtaTabCodAjBaseCalcContrib> linhas[] = {
        {TOrtaTabCodAjBaseCalcContrib::tcaVendasCanceladas, "01"},
        {TOrtaTabCodAjBaseCalcContrib::tcaDevolucoesVendas, "02"},
        {TOrtaTabCodAjBaseCalcContrib::tcaICMSaRecolher, "21"},
        {TOrtaTabCodAjBaseCalcContrib::tcaICMSDestacado, "25"},
        {TOrtaTabCodAjBaseCalcContrib::tcaOutrVlrsDecJudicial, "41"},
        {TOrtaTabCodAjBaseCalcContrib::tcaOutrVlrsSemDecJudicial, "42"},
    };
    // The writer's name is shorter than the type's: TabCodAjBaseCalcToStr serves
    // TOrtaTabCodAjBaseCalcContrib, so a search for the full type name plus ToStr will not find
    // it.
    confereCodigos("TOrtaTabCodAjBaseCalcContrib", linhas,
                   {TabCodAjBaseCalcToStr, nullptr, nullptr, nullptr, nullptr});
}

// The code says which contribution an adjustment belongs to: "01" covers PIS and Cofins together,
// "02" PIS/Pasep alone and "03" Cofins alone. The last two are easy to swap, and either text would
// still look valid in the file.
TEST(CodigosEpc, IndicadorApropAjuste) {
    const CodigoEsperado<TOrtaIndicadorApropAjuste> linhas[] = {
        {TOrtaIndicadorApropAjuste::iaaRefPisCofins, "01"},
        {TOrtaIndicadorApropAjuste::iaaUnicaPISPasep, "02"},
        {TOrtaIndicadorApropAjuste::iaaRefUnicaCofins, "03"},
    };
    confereCodigos("TOrtaIndicadorApropAjuste", linhas,
                   {IndicadorApropAjusteToStr, nullptr, nullptr, nullptr, nullptr});
}

// Domestic market is "0" and import is "1". Zero is a real code here, so it must not be treated as
// a value that was never set.
TEST(CodigosEpc, IndOrigCred) {
    const CodigoEsperado<TOrtaIndOrigCred> linhas[] = {
        {TOrtaIndOrigCred::opcMercadoInterno, "0"},
        {TOrtaIndOrigCred::opcImportacao, "1"},
        {TOrtaIndOrigCred::opcVazio, ""},
    };
    confereCodigos("TOrtaIndOrigCred", linhas, {IndOrigCredToStr, nullptr, nullptr, nullptr, nullptr});
}

// Two-digit codes that do not follow the row number: iocInstalacoes is the second row and expects
// "03", and iocOutros is the sixth and expects "99".
TEST(CodigosEpc, IdentBemImob) {
    const CodigoEsperado<TOrtaIdentBemImob> linhas[] = {
        {TOrtaIdentBemImob::iocEdificacoesBenfeitorias, "01"},
        {TOrtaIdentBemImob::iocInstalacoes, "03"},
        {TOrtaIdentBemImob::iocMaquinas, "04"},
        {TOrtaIdentBemImob::iocEquipamentos, "05"},
        {TOrtaIdentBemImob::iocVeiculos, "06"},
        {TOrtaIdentBemImob::iocOutros, "99"},
    };
    confereCodigos("TOrtaIdentBemImob", linhas, {IdentBemImobToStr, nullptr, nullptr, nullptr, nullptr});
}

// One digit each, with the catch-all at "9" rather than the "99" that iocOutros has in the table
// before it. The digits 1 to 3 follow the order of the rows.
TEST(CodigosEpc, IndUtilBemImob) {
    const CodigoEsperado<TOrtaIndUtilBemImob> linhas[] = {
        {TOrtaIndUtilBemImob::ubiProducaoBensDestinadosVenda, "1"},
        {TOrtaIndUtilBemImob::ubiPrestacaoServicos, "2"},
        {TOrtaIndUtilBemImob::ubiLocacaoTerceiros, "3"},
        {TOrtaIndUtilBemImob::ubiOutros, "9"},
    };
    confereCodigos("TOrtaIndUtilBemImob", linhas, {IndUtilBemImobToStr, nullptr, nullptr, nullptr, nullptr});
}

// The code is an index and not a number of months.
TEST(CodigosEpc, IndNrParc) {
    // The order of the codes is not the order of the periods: 12, 24 and 48 months are "2", "3"
    // and "4", and the shorter 6 months comes after them as "5". Sorting the values by length and
    // numbering them would give wrong codes.
    const CodigoEsperado<TOrtaIndNrParc> linhas[] = {
        {TOrtaIndNrParc::inrIntegral, "1"}, {TOrtaIndNrParc::inr12Meses, "2"},
        {TOrtaIndNrParc::inr24Meses, "3"},  {TOrtaIndNrParc::inr48Meses, "4"},
        {TOrtaIndNrParc::inr6Meses, "5"},   {TOrtaIndNrParc::inrOutra, "9"},
    };
    confereCodigos("TOrtaIndNrParc", linhas, {IndNrParcToStr, nullptr, nullptr, nullptr, nullptr});
}

// The full two-digit PIS table, in blocks with gaps: 01 to 09, 49 to 56, 60 to 67, 70 to 75, 98
// and 99. The month test goes through these values in M105, M400 and 1210, while registers 1011
// and 1101 take the same kind of code as a plain number.
TEST(CodigosEpc, CstPis) {
    // The OperCred rows and the CredPresAqui rows run in parallel, ten apart: the export-only case
    // is "52" and "62", and the widest combination is "56" and "66". Code "67" has no partner in
    // the fifties. The long names differ by a single word, so compare the last digit when editing
    // these rows.
    const CodigoEsperado<TOrtaCstPis> linhas[] = {
        {TOrtaCstPis::stpisValorAliquotaNormal, "01"},
        {TOrtaCstPis::stpisValorAliquotaDiferenciada, "02"},
        {TOrtaCstPis::stpisQtdeAliquotaUnidade, "03"},
        {TOrtaCstPis::stpisMonofaticaAliquotaZero, "04"},
        {TOrtaCstPis::stpisValorAliquotaPorST, "05"},
        {TOrtaCstPis::stpisAliquotaZero, "06"},
        {TOrtaCstPis::stpisIsentaContribuicao, "07"},
        {TOrtaCstPis::stpisSemIncidenciaContribuicao, "08"},
        {TOrtaCstPis::stpisSuspensaoContribuicao, "09"},
        {TOrtaCstPis::stpisOutrasOperacoesSaida, "49"},
        {TOrtaCstPis::stpisOperCredExcRecTribMercInt, "50"},
        {TOrtaCstPis::stpisOperCredExcRecNaoTribMercInt, "51"},
        {TOrtaCstPis::stpisOperCredExcRecExportacao, "52"},
        {TOrtaCstPis::stpisOperCredRecTribNaoTribMercInt, "53"},
        {TOrtaCstPis::stpisOperCredRecTribMercIntEExportacao, "54"},
        {TOrtaCstPis::stpisOperCredRecNaoTribMercIntEExportacao, "55"},
        {TOrtaCstPis::stpisOperCredRecTribENaoTribMercIntEExportacao, "56"},
        {TOrtaCstPis::stpisCredPresAquiExcRecTribMercInt, "60"},
        {TOrtaCstPis::stpisCredPresAquiExcRecNaoTribMercInt, "61"},
        {TOrtaCstPis::stpisCredPresAquiExcExcRecExportacao, "62"},
        {TOrtaCstPis::stpisCredPresAquiRecTribNaoTribMercInt, "63"},
        {TOrtaCstPis::stpisCredPresAquiRecTribMercIntEExportacao, "64"},
        {TOrtaCstPis::stpisCredPresAquiRecNaoTribMercIntEExportacao, "65"},
        {TOrtaCstPis::stpisCredPresAquiRecTribENaoTribMercIntEExportacao, "66"},
        {TOrtaCstPis::stpisOutrasOperacoes_CredPresumido, "67"},
        {TOrtaCstPis::stpisOperAquiSemDirCredito, "70"},
        {TOrtaCstPis::stpisOperAquiComIsensao, "71"},
        {TOrtaCstPis::stpisOperAquiComSuspensao, "72"},
        {TOrtaCstPis::stpisOperAquiAliquotaZero, "73"},
        {TOrtaCstPis::stpisOperAqui_SemIncidenciaContribuicao, "74"},
        {TOrtaCstPis::stpisOperAquiPorST, "75"},
        {TOrtaCstPis::stpisOutrasOperacoesEntrada, "98"},
        {TOrtaCstPis::stpisOutrasOperacoes, "99"},
        {TOrtaCstPis::stpisNenhum, ""},
    };
    confereCodigos("TOrtaCstPis", linhas, {CstPisToStr, nullptr, nullptr, nullptr, nullptr});
}

// A smaller enumeration with its own writer. The digits it shares with TOrtaCstPis stand for the
// same kind of case, such as "06" for zero rate and "07" for exempt, but codes 02 to 05 and 50 to
// 75 have no row here. A change to CstPisToStr is not covered by this test, nor the other way
// round.
TEST(CodigosEpc, CstPisCofins) {
    const CodigoEsperado<TOrtaCstPisCofins> linhas[] = {
        {TOrtaCstPisCofins::stpiscofinsOperTribuComAliqBasica, "01"},
        {TOrtaCstPisCofins::stpiscofinsOperTribuAliqZero, "06"},
        {TOrtaCstPisCofins::stpiscofinsOperIsentaContribuicao, "07"},
        {TOrtaCstPisCofins::stpiscofinsOperSemIncidenciaContribuicao, "08"},
        {TOrtaCstPisCofins::stpiscofinsOperComSuspensaoContribuicao, "09"},
        {TOrtaCstPisCofins::stpiscofinsOutrasOperacoesSaida, "49"},
        {TOrtaCstPisCofins::stpiscofinsOutrasDespesas, "99"},
        {TOrtaCstPisCofins::stpiscofinsNenhum, ""},
    };
    confereCodigos("TOrtaCstPisCofins", linhas, {CstPisCofinsToStr, nullptr, nullptr, nullptr, nullptr});
}

// Three digits, built in most rows from an origin digit and a two-digit taxation code: taxed with
// ST is "010", the same case for direct import is "110", and for foreign goods bought at home
// "210". Origins 3 to 8 follow the same pattern under names that carry the code itself, as
// csticms310 does. The Simples Nacional rows are complete three-digit codes of their own and do
// not split this way.
TEST(CodigosEpc, CstIcms) {
    // Several codes belong to two values: "300" to csticms300 and sticmsSimplesNacionalImune,
    // "400" and "500" likewise, "102" and "202" to a Simples Nacional row and a single-phase fuel
    // row. Going from value to code is well defined, but a reader would need to know the tax
    // regime to go back. Each origin from 0 to 8 repeats the endings 00, 10, 20, 30, 40, 41, 50,
    // 51, 60, 70 and 90; the fuel endings 02, 15, 53 and 61 appear for origins 0 to 2.
    const CodigoEsperado<TOrtaCstIcms> linhas[] = {
        {TOrtaCstIcms::sticmsNenhum, ""},
        {TOrtaCstIcms::sticmsTributadaIntegralmente, "000"},
        {TOrtaCstIcms::sticmsTributadaComCobracaPorST, "010"},
        {TOrtaCstIcms::sticmsComReducao, "020"},
        {TOrtaCstIcms::sticmsIsentaComCobracaPorST, "030"},
        {TOrtaCstIcms::sticmsIsenta, "040"},
        {TOrtaCstIcms::sticmsNaoTributada, "041"},
        {TOrtaCstIcms::sticmsSuspensao, "050"},
        {TOrtaCstIcms::sticmsDiferimento, "051"},
        {TOrtaCstIcms::sticmsCobradoAnteriormentePorST, "060"},
        {TOrtaCstIcms::sticmsComReducaoPorST, "070"},
        {TOrtaCstIcms::sticmsOutros, "090"},
        {TOrtaCstIcms::sticmsEstrangeiraImportacaoDiretaTributadaIntegralmente, "100"},
        {TOrtaCstIcms::sticmsEstrangeiraImportacaoDiretaTributadaComCobracaPorST, "110"},
        {TOrtaCstIcms::sticmsEstrangeiraImportacaoDiretaComReducao, "120"},
        {TOrtaCstIcms::sticmsEstrangeiraImportacaoDiretaIsentaComCobracaPorST, "130"},
        {TOrtaCstIcms::sticmsEstrangeiraImportacaoDiretaIsenta, "140"},
        {TOrtaCstIcms::sticmsEstrangeiraImportacaoDiretaNaoTributada, "141"},
        {TOrtaCstIcms::sticmsEstrangeiraImportacaoDiretaSuspensao, "150"},
        {TOrtaCstIcms::sticmsEstrangeiraImportacaoDiretaDiferimento, "151"},
        {TOrtaCstIcms::sticmsEstrangeiraImportacaoDiretaCobradoAnteriormentePorST, "160"},
        {TOrtaCstIcms::sticmsEstrangeiraImportacaoDiretaComReducaoPorST, "170"},
        {TOrtaCstIcms::sticmsEstrangeiraImportacaoDiretaOutros, "190"},
        {TOrtaCstIcms::sticmsEstrangeiraAdqMercIntTributadaIntegralmente, "200"},
        {TOrtaCstIcms::sticmsEstrangeiraAdqMercIntTributadaComCobracaPorST, "210"},
        {TOrtaCstIcms::sticmsEstrangeiraAdqMercIntComReducao, "220"},
        {TOrtaCstIcms::sticmsEstrangeiraAdqMercIntIsentaComCobracaPorST, "230"},
        {TOrtaCstIcms::sticmsEstrangeiraAdqMercIntIsenta, "240"},
        {TOrtaCstIcms::sticmsEstrangeiraAdqMercIntNaoTributada, "241"},
        {TOrtaCstIcms::sticmsEstrangeiraAdqMercIntSuspensao, "250"},
        {TOrtaCstIcms::sticmsEstrangeiraAdqMercIntDiferimento, "251"},
        {TOrtaCstIcms::sticmsEstrangeiraAdqMercIntCobradoAnteriormentePorST, "260"},
        {TOrtaCstIcms::sticmsEstrangeiraAdqMercIntComReducaoPorST, "270"},
        {TOrtaCstIcms::sticmsEstrangeiraAdqMercIntOutros, "290"},
        {TOrtaCstIcms::csticms300, "300"},
        {TOrtaCstIcms::csticms310, "310"},
        {TOrtaCstIcms::csticms320, "320"},
        {TOrtaCstIcms::csticms330, "330"},
        {TOrtaCstIcms::csticms340, "340"},
        {TOrtaCstIcms::csticms341, "341"},
        {TOrtaCstIcms::csticms350, "350"},
        {TOrtaCstIcms::csticms351, "351"},
        {TOrtaCstIcms::csticms360, "360"},
        {TOrtaCstIcms::csticms370, "370"},
        {TOrtaCstIcms::csticms390, "390"},
        {TOrtaCstIcms::csticms400, "400"},
        {TOrtaCstIcms::csticms410, "410"},
        {TOrtaCstIcms::csticms420, "420"},
        {TOrtaCstIcms::csticms430, "430"},
        {TOrtaCstIcms::csticms440, "440"},
        {TOrtaCstIcms::csticms441, "441"},
        {TOrtaCstIcms::csticms450, "450"},
        {TOrtaCstIcms::csticms451, "451"},
        {TOrtaCstIcms::csticms460, "460"},
        {TOrtaCstIcms::csticms470, "470"},
        {TOrtaCstIcms::csticms490, "490"},
        {TOrtaCstIcms::csticms500, "500"},
        {TOrtaCstIcms::csticms510, "510"},
        {TOrtaCstIcms::csticms520, "520"},
        {TOrtaCstIcms::csticms530, "530"},
        {TOrtaCstIcms::csticms540, "540"},
        {TOrtaCstIcms::csticms541, "541"},
        {TOrtaCstIcms::csticms550, "550"},
        {TOrtaCstIcms::csticms551, "551"},
        {TOrtaCstIcms::csticms560, "560"},
        {TOrtaCstIcms::csticms570, "570"},
        {TOrtaCstIcms::csticms590, "590"},
        {TOrtaCstIcms::csticms600, "600"},
        {TOrtaCstIcms::csticms610, "610"},
        {TOrtaCstIcms::csticms620, "620"},
        {TOrtaCstIcms::csticms630, "630"},
        {TOrtaCstIcms::csticms640, "640"},
        {TOrtaCstIcms::csticms641, "641"},
        {TOrtaCstIcms::csticms650, "650"},
        {TOrtaCstIcms::csticms651, "651"},
        {TOrtaCstIcms::csticms660, "660"},
        {TOrtaCstIcms::csticms670, "670"},
        {TOrtaCstIcms::csticms690, "690"},
        {TOrtaCstIcms::csticms700, "700"},
        {TOrtaCstIcms::csticms710, "710"},
        {TOrtaCstIcms::csticms720, "720"},
        {TOrtaCstIcms::csticms730, "730"},
        {TOrtaCstIcms::csticms740, "740"},
        {TOrtaCstIcms::csticms741, "741"},
        {TOrtaCstIcms::csticms750, "750"},
        {TOrtaCstIcms::csticms751, "751"},
        {TOrtaCstIcms::csticms760, "760"},
        {TOrtaCstIcms::csticms770, "770"},
        {TOrtaCstIcms::csticms790, "790"},
        {TOrtaCstIcms::csticms800, "800"},
        {TOrtaCstIcms::csticms810, "810"},
        {TOrtaCstIcms::csticms820, "820"},
        {TOrtaCstIcms::csticms830, "830"},
        {TOrtaCstIcms::csticms840, "840"},
        {TOrtaCstIcms::csticms841, "841"},
        {TOrtaCstIcms::csticms850, "850"},
        {TOrtaCstIcms::csticms851, "851"},
        {TOrtaCstIcms::csticms860, "860"},
        {TOrtaCstIcms::csticms870, "870"},
        {TOrtaCstIcms::csticms890, "890"},
        {TOrtaCstIcms::sticmsSimplesNacionalTributadaComPermissaoCredito, "101"},
        {TOrtaCstIcms::sticmsSimplesNacionalTributadaSemPermissaoCredito, "102"},
        {TOrtaCstIcms::sticmsSimplesNacionalIsencaoPorFaixaReceitaBruta, "103"},
        {TOrtaCstIcms::sticmsSimplesNacionalTributadaComPermissaoCreditoComST, "201"},
        {TOrtaCstIcms::sticmsSimplesNacionalTributadaSemPermissaoCreditoComST, "202"},
        {TOrtaCstIcms::sticmsSimplesNacionalIsencaoPorFaixaReceitaBrutaComST, "203"},
        {TOrtaCstIcms::sticmsSimplesNacionalImune, "300"},
        {TOrtaCstIcms::sticmsSimplesNacionalNaoTributada, "400"},
        {TOrtaCstIcms::sticmsSimplesNacionalCobradoAnteriormentePorST, "500"},
        {TOrtaCstIcms::sticmsSimplesNacionalOutros, "900"},
        {TOrtaCstIcms::sticmsTributacaoMonofasicaPropriaCombustives, "002"},
        {TOrtaCstIcms::sticmsTributacaoMonofasicaPropriacomRetencaoCombustiveis, "015"},
        {TOrtaCstIcms::sticmsTributacaoMonofasicaRecolhimentoDiferidoCombustiveis, "053"},
        {TOrtaCstIcms::sticmsTributacaoMonofasicaCombustiveisCobradoAnteriormente, "061"},
        {TOrtaCstIcms::sticmsEstrangeiraImpDiretaTributacaoMonofasicaPropriaCombustives, "102"},
        {TOrtaCstIcms::sticmsEstrangeiraImpDiretaTributacaoMonofasicaPropriacomRetencaoCombustiveis, "115"},
        {TOrtaCstIcms::sticmsEstrangeiraImpDiretaTributacaoMonofasicaRecolhimentoDiferidoCombustiveis, "153"},
        {TOrtaCstIcms::sticmsEstrangeiraImpDiretaTributacaoMonofasicaCombustiveisCobradoAnteriormente, "161"},
        {TOrtaCstIcms::sticmsEstrangeiraAdqMercIntTributacaoMonofasicaPropriaCombustives, "202"},
        {TOrtaCstIcms::sticmsEstrangeiraAdqMercIntTributacaoMonofasicaPropriacomRetencaoCombustiveis, "215"},
        {TOrtaCstIcms::sticmsEstrangeiraAdqMercIntTributacaoMonofasicaRecolhimentoDiferidoCombustiveis,
         "253"},
        {TOrtaCstIcms::sticmsEstrangeiraAdqMercIntTributacaoMonofasicaCombustiveisCobradoAnteriormente,
         "261"},
    };
    // All rows go through one writer, so it has to tell values apart by enumerator and never by
    // code: two different values that both give "500" are correct here.
    confereCodigos("TOrtaCstIcms", linhas, {CstIcmsToStr, nullptr, nullptr, nullptr, nullptr});
}

// Codes up to 49 are entries and those from 50 on are exits, so the code alone tells the
// direction.
TEST(CodigosEpc, CstIpi) {
    // An exit code is its entry counterpart plus 50: exempt is "02" and "52", suspended "05" and
    // "55", and the catch-alls "49" and "99". The first pair, "00" and "50", follows the same step
    // although the names differ: credit recovery on entry, taxed on exit.
    const CodigoEsperado<TOrtaCstIpi> linhas[] = {
        {TOrtaCstIpi::stipiEntradaRecuperacaoCredito, "00"},
        {TOrtaCstIpi::stipiEntradaTributradaZero, "01"},
        {TOrtaCstIpi::stipiEntradaIsenta, "02"},
        {TOrtaCstIpi::stipiEntradaNaoTributada, "03"},
        {TOrtaCstIpi::stipiEntradaImune, "04"},
        {TOrtaCstIpi::stipiEntradaComSuspensao, "05"},
        {TOrtaCstIpi::stipiOutrasEntradas, "49"},
        {TOrtaCstIpi::stipiSaidaTributada, "50"},
        {TOrtaCstIpi::stipiSaidaTributadaZero, "51"},
        {TOrtaCstIpi::stipiSaidaIsenta, "52"},
        {TOrtaCstIpi::stipiSaidaNaoTributada, "53"},
        {TOrtaCstIpi::stipiSaidaImune, "54"},
        {TOrtaCstIpi::stipiSaidaComSuspensao, "55"},
        {TOrtaCstIpi::stipiOutrasSaidas, "99"},
        {TOrtaCstIpi::stipiVazio, ""},
    };
    confereCodigos("TOrtaCstIpi", linhas, {CstIpiToStr, nullptr, nullptr, nullptr, nullptr});
}

// Entry is "0" and exit is "1". EpcFixture::documento() issues its documents with
// tpSaidaPrestacao, so this code ends up in the C100 lines that the fixture produces.
TEST(CodigosEpc, IndTipoOper) {
    const CodigoEsperado<TOrtaIndTipoOper> linhas[] = {
        {TOrtaIndTipoOper::tpEntradaAquisicao, "0"},
        {TOrtaIndTipoOper::tpSaidaPrestacao, "1"},
    };
    confereCodigos("TOrtaIndTipoOper", linhas, {IndTipoOperToStr, nullptr, nullptr, nullptr, nullptr});
}

// Codes 0 to 4 say who pays for or carries the freight, and "9" says there is none. "0" is
// therefore a real answer, the issuer's account, and not the absence of freight.
TEST(CodigosEpc, IndFrt) {
    // tfSemCobrancaFrete is the sixth row and expects "9", not "5". It is also the value that
    // EpcFixture::documento() sets.
    const CodigoEsperado<TOrtaIndFrt> linhas[] = {
        {TOrtaIndFrt::tfPorContaEmitente, "0"},
        {TOrtaIndFrt::tfPorContaDestinatario, "1"},
        {TOrtaIndFrt::tfPorContaTerceiros, "2"},
        {TOrtaIndFrt::tfProprioPorContaEmitente, "3"},
        {TOrtaIndFrt::tfProprioPorContaDestinatario, "4"},
        {TOrtaIndFrt::tfSemCobrancaFrete, "9"},
        {TOrtaIndFrt::tfNenhum, ""},
    };
    confereCodigos("TOrtaIndFrt", linhas, {IndFrtToStr, nullptr, nullptr, nullptr, nullptr});
}
