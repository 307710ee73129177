/*
 * Validates the data of block 0 and turns it into text lines, one per register, from the opening
 * 0000 to the closing 0990. The registers form a tree under 0001: establishments (0140) hold
 * participants, units, items and texts, and items (0200) hold their own children, so the writers
 * walk it depth first and each child line follows its parent. Callers fill the tree, then call
 * WriteRegistro0000, WriteRegistro0001 and WriteRegistro0990 in that order. The writers share the
 * layout version in 0000, the period start from DT_INI() and the running line count, which the
 * closer turns into its total.
 */
#include "OrtaEPCBloco_0_Class.h"

#include "OrtaTXTUtils.h"
#include "xml/TabelaCodigos.h"

namespace ortaga::fiscal::sped::epc {

namespace {

// SCP entities are part of the file from March 2014; the CPRB data of the establishment until 2024.
const QDate k2014_03(2014, 3, 1);
// Exclusive limit: a period starting on this very day already leaves 0145 out.
const QDate k2025(2025, 1, 1);

// Each table comes in two steps: the rows pair an enumerator with the text that goes into the
// file, and tabelaCodigos wraps them for the codigoAscii lookups in the writers. An enumerator
// added to one of these enums needs a row here too.
constexpr Codigo<TOrtaTipoEscrit> kTipoEscritLinhas[] = {{tpEscrOriginal, "0"}, {tpEscrRetificadora, "1"}};
constexpr auto kTipoEscrit = tabelaCodigos("TOrtaTipoEscrit", kTipoEscritLinhas);
// The empty code is a real row: indNenhum leaves the field blank when there is no special
// situation, while the opening situation is written as "0".
constexpr Codigo<TOrtaIndSitEsp> kIndSitEspLinhas[] = {{indSitAbertura, "0"},     {indSitCisao, "1"},
                                                       {indSitFusao, "2"},        {indSitIncorporacao, "3"},
                                                       {indSitEncerramento, "4"}, {indNenhum, ""}};
constexpr auto kIndSitEsp = tabelaCodigos("TOrtaIndSitEsp", kIndSitEspLinhas);
// Codes are two-digit text, so the leading zero is part of the value. indNatPJNenhum maps to an
// empty field.
constexpr Codigo<TOrtaIndNatPJ> kIndNatPJLinhas[] = {{indNatPJSocEmpresariaGeral, "00"},
                                                     {indNatPJSocCooperativa, "01"},
                                                     {indNatPJEntExclusivaFolhaSal, "02"},
                                                     {indNatPJSocEmpresariaGeralSCP, "03"},
                                                     {indNatPJSocCooperativaSCP, "04"},
                                                     {indNatPJSocContaParticante, "05"},
                                                     {indNatPJNenhum, ""}};
constexpr auto kIndNatPJ = tabelaCodigos("TOrtaIndNatPJ", kIndNatPJLinhas);
// The code cannot be taken from the position of the row: indAtivoOutros stands sixth but is
// written as "9".
constexpr Codigo<TOrtaIndAtiv> kIndAtivLinhas[] = {{indAtivIndustrial, "0"},   {indAtivPrestadorServico, "1"},
                                                   {indAtivComercio, "2"},     {indAtivoFincanceira, "3"},
                                                   {indAtivoImobiliaria, "4"}, {indAtivoOutros, "9"}};
constexpr auto kIndAtiv = tabelaCodigos("TOrtaIndAtiv", kIndAtivLinhas);
constexpr Codigo<TOrtaCodIncTrib> kCodIncTribLinhas[] = {
    {codEscrOpIncNaoCumulativo, "1"}, {codEscrOpIncCumulativo, "2"}, {codEscrOpIncAmbos, "3"}};
constexpr auto kCodIncTrib = tabelaCodigos("TOrtaCodIncTrib", kCodIncTribLinhas);
constexpr Codigo<TOrtaIndAproCred> kIndAproCredLinhas[] = {{indMetodoApropriacaoDireta, "1"},
                                                           {indMetodoDeRateioProporcional, "2"}};
constexpr auto kIndAproCred = tabelaCodigos("TOrtaIndAproCred", kIndAproCredLinhas);
constexpr Codigo<TOrtaCodTipoCont> kCodTipoContLinhas[] = {{codIndTipoConExclAliqBasica, "1"},
                                                           {codIndTipoAliqEspecificas, "2"}};
constexpr auto kCodTipoCont = tabelaCodigos("TOrtaCodTipoCont", kCodTipoContLinhas);
// Another table with a gap: the detailed accrual regime is "9", not "3".
constexpr Codigo<TOrtaIndRegCum> kIndRegCumLinhas[] = {
    {codRegimeCaixa, "1"}, {codRegimeCompetEscritConsolidada, "2"}, {codRegimeCompetEscritDetalhada, "9"}};
constexpr auto kIndRegCum = tabelaCodigos("TOrtaIndRegCum", kIndRegCumLinhas);
// The codes run from "00" to "10" and then jump to "99" for tiOutras.
constexpr Codigo<TOrtaTipoItem> kTipoItemLinhas[] = {{tiMercadoriaRevenda, "00"},
                                                     {tiMateriaPrima, "01"},
                                                     {tiEmbalagem, "02"},
                                                     {tiProdutoProcesso, "03"},
                                                     {tiProdutoAcabado, "04"},
                                                     {tiSubproduto, "05"},
                                                     {tiProdutoIntermediario, "06"},
                                                     {tiMaterialConsumo, "07"},
                                                     {tiAtivoImobilizado, "08"},
                                                     {tiServicos, "09"},
                                                     {tiOutrosInsumos, "10"},
                                                     {tiOutras, "99"}};
constexpr auto kTipoItem = tabelaCodigos("TOrtaTipoItem", kTipoItemLinhas);
// codIndiTabNaoTem doubles as the mark for no 0208 at all: WriteRegistro0208 returns before
// looking up its empty code.
constexpr Codigo<TOrtaIndCodIncidencia> kCodTabLinhas[] = {
    {codIndiTabNaoTem, ""}, {codIndTabI, "01"},  {codIndTabII, "02"}, {codIndTabIII, "03"},
    {codIndTabIV, "04"},    {codIndTabV, "05"},  {codIndTabVI, "06"}, {codIndTabVII, "07"},
    {codIndTabVIII, "08"},  {codIndTabIX, "09"}, {codIndTabX, "10"},  {codIndTabXI, "11"},
    {codIndiTabXII, "12"}};
constexpr auto kCodTab = tabelaCodigos("TOrtaIndCodIncidencia", kCodTabLinhas);
// The codes skip from "05" to "09", so ncgOutras has to keep its explicit text.
constexpr Codigo<TOrtaNaturezaConta> kNaturezaContaLinhas[] = {{ncgAtivo, "01"},       {ncgPassivo, "02"},
                                                               {ncgLiquido, "03"},     {ncgResultado, "04"},
                                                               {ncgCompensacao, "05"}, {ncgOutras, "09"}};
constexpr auto kNaturezaConta = tabelaCodigos("TOrtaNaturezaConta", kNaturezaContaLinhas);
constexpr Codigo<TOrtaIndCTA> kIndCtaLinhas[] = {{indCTASintetica, "S"}, {indCTAnalitica, "A"}};
constexpr auto kIndCta = tabelaCodigos("TOrtaIndCTA", kIndCtaLinhas);

// Register codes in numeric order, handed to efd::CensoDe by Censo(). This is not the order of the
// lines in the file, where the group from 0145 to 0450 comes again after each 0140. A new register
// of this block has to be entered here as well as in its writer.
constexpr const char* kCenso0[] = {"0000", "0001", "0035", "0100", "0110", "0111", "0120",
                                   "0140", "0145", "0150", "0190", "0200", "0205", "0206",
                                   "0208", "0400", "0450", "0500", "0600", "0900", "0990"};

// Accepts the country code of Brazil with and without the leading zero. The comparison is exact,
// so an empty code or one with spaces around it counts as abroad.
bool noBrasil(const QString& pais) {
    return pais == QLatin1String("1058") || pais == QLatin1String("01058");
}

} // namespace

// The registers exist as soon as the object does, so the accessors can be used without a separate
// setup call. CriaRegistros is virtual, but called from a constructor it runs this class's version
// even for a derived object.
TBloco_0::TBloco_0() {
    FixaVirgula(*this);
    CriaRegistros();
}

// Starts an empty block. Assigning the new objects destroys the old registers with everything they
// own, so pointers obtained earlier from the accessors must not be used afterwards. The count is
// reset in the same step, because 0990 is derived from it and lines of a former run would inflate
// the total.
void TBloco_0::CriaRegistros() {
    FRegistro0000 = std::make_unique<TRegistro0000>();
    FRegistro0001 = std::make_unique<TRegistro0001>();
    FRegistro0990 = std::make_unique<TRegistro0990>();
    ZeraContagem();
}

// Leaves the three pointers null. Until CriaRegistros runs again, the plain accessors return null,
// and creating a child register or writing the block would dereference a null pointer.
void TBloco_0::LiberaRegistros() {
    FRegistro0000.reset();
    FRegistro0001.reset();
    FRegistro0990.reset();
}

std::vector<TLinhaCenso> TBloco_0::Censo() const {
    return efd::CensoDe(*this, kCenso0);
}

// The other single registers are held by value and always exist. This one is a pointer, so that
// null can mean not requested. Later calls return the same object and keep what was already filled
// in.
TRegistro0900* TBloco_0::Registro0900New() {
    if (!FRegistro0001->Registro0900)
        FRegistro0001->Registro0900 = std::make_unique<TRegistro0900>();
    return FRegistro0001->Registro0900.get();
}

// Finds the establishment a new child belongs to: the one created last. The code of the child is
// passed along for the exception raised when there is no 0140 yet.
TRegistro0140* TBloco_0::Ultimo0140(const char* filho) const {
    return efd::UltimoPai<EOrtaSPEDException>(FRegistro0001->Registro0140, filho, "0140");
}

// Looks only inside the last establishment. After a second 0140 is created, the items of the first
// are out of reach, so a 0205, 0206 or 0208 needs a new 0200 under the second one first.
TRegistro0200* TBloco_0::Ultimo0200(const char* filho) const {
    return efd::UltimoPai<EOrtaSPEDException>(Ultimo0140(filho)->Registro0200, filho, "0200");
}

// The checks come before the line is built. Each passes a message whose %s marks are matched, in
// order, by the values in the braces.
void TBloco_0::WriteRegistro0000() {
    const TRegistro0000& r = *FRegistro0000;
    Check(funChecaCNPJ(r.CNPJ), QStringLiteral("(0-0000) ENTIDADE: O CNPJ \"%s\" digitado é inválido!"),
          {r.CNPJ});
    Check(funChecaUF(r.UF), QStringLiteral("(0-0000) ENTIDADE: A UF \"%s\" digitada é inválido!"), {r.UF});
    Check(funChecaMUN(r.COD_MUN),
          QStringLiteral("(0-0000) ENTIDADE: O código do município \"%s\" digitado é inválido!"),
          {QString::number(r.COD_MUN)});
    TLinhaTXT l = Linha("0000");
    // The order of the calls is the order of the fields in the line, so a field without a value
    // must still be added as empty. That is why NUM_REC_ANTERIOR passes an empty string unless the
    // file is a rectifying one: a receipt number left in an original file is not written.
    l.Txt(CodVerToStr(r.COD_VER))
        .Txt(kTipoEscrit.codigoAscii(r.TIPO_ESCRIT))
        .Txt(kIndSitEsp.codigoAscii(r.IND_SIT_ESP))
        .Txt(r.TIPO_ESCRIT == tpEscrRetificadora ? r.NUM_REC_ANTERIOR : QString())
        .Data(r.DT_INI)
        .Data(r.DT_FIN)
        .Txt(r.NOME)
        .Txt(r.CNPJ)
        .Txt(r.UF)
        .Int(r.COD_MUN, 7)
        .Txt(r.SUFRAMA, 9, true)
        .Txt(kIndNatPJ.codigoAscii(r.IND_NAT_PJ))
        .Txt(kIndAtiv.codigoAscii(r.IND_ATIV));
    Add(l);
}

void TBloco_0::WriteRegistro0001() {
    TRegistro0001* reg = FRegistro0001.get();
    TLinhaTXT l = Linha("0001");
    l.Int(reg->IND_MOV());
    Add(l);
    // Without data the block consists of the 0001 line between 0000 and 0990, and registers that
    // were filled in anyway are not written.
    if (reg->IND_MOV() != imComDados)
        return;
    // The start of the period decides, not its end: a file starting on 2014-02-01 drops its 0035
    // entries, one starting on 2014-03-01 writes them.
    if (DT_INI() >= k2014_03)
        WriteRegistro0035(reg);
    WriteRegistro0100(reg);
    WriteRegistro0110(reg);
    WriteRegistro0120(reg);
    WriteRegistro0140(reg);
    WriteRegistro0500(reg);
    WriteRegistro0600(reg);
    WriteRegistro0900(reg);
}

void TBloco_0::WriteRegistro0035(TRegistro0001* reg) {
    for (const TRegistro0035& r : reg->Registro0035) {
        TLinhaTXT l = Linha("0035");
        l.Txt(r.COD_SCP, 14).Txt(r.DESC_SCP).Txt(r.INF_COMP);
        Add(l);
    }
}

void TBloco_0::WriteRegistro0100(TRegistro0001* reg) {
    for (const TRegistro0100& r : reg->Registro0100) {
        // A value made only of spaces counts as missing here, so one of the two documents must
        // have real content.
        Check(!r.CPF.trimmed().isEmpty() || !r.CNPJ.trimmed().isEmpty(),
              QStringLiteral("(0-0100) CONTADOR %s: O CNPJ/CPF é obrigatório!"), {r.NOME});
        Check(!r.CRC.isEmpty(), QStringLiteral("(0-0100) CONTADOR %s: O CRC é obrigatório!"), {r.NOME});
        Check(funChecaCPF(r.CPF), QStringLiteral("(0-0100) CONTADOR %s: O CPF \"%s\" digitado é inválido!"),
              {r.NOME, r.CPF});
        Check(funChecaCNPJ(r.CNPJ),
              QStringLiteral("(0-0100) CONTADOR %s: O CNPJ \"%s\" digitado é inválido!"), {r.NOME, r.CNPJ});
        Check(funChecaMUN(r.COD_MUN),
              QStringLiteral("(0-0100) CONTADOR %s: O código do município \"%s\" digitado é inválido!"),
              {r.NOME, QString::number(r.COD_MUN)});
        Check(!r.NOME.isEmpty(),
              QStringLiteral("(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!"));
        TLinhaTXT l = Linha("0100");
        l.Txt(r.NOME)
            .Txt(r.CPF)
            .Txt(r.CRC)
            .Txt(r.CNPJ)
            .Txt(r.CEP, 8)
            .Txt(r.ENDERECO)
            .Txt(r.NUM)
            .Txt(r.COMPL)
            .Txt(r.BAIRRO)
            .Txt(r.FONE, 10)
            .Txt(r.FAX, 10, true)
            .Txt(r.EMAIL)
            .Int(r.COD_MUN, 7);
        Add(l);
    }
}

// The fields depend on the regime and on the layout version in 0000, so COD_VER must be set before
// writing. Take a cumulative company in commerce on version 2.01, with basic rates and the cash
// regime: the fields are "2", empty, "1" and "1". On version 2.00 the last one is absent
// altogether, not merely empty.
void TBloco_0::WriteRegistro0110(TRegistro0001* reg) {
    const TRegistro0110& r = reg->Registro0110;
    const TOrtaVersaoLeiauteSPEDContribuicoes versao = FRegistro0000->COD_VER;
    const bool cumulativo = r.COD_INC_TRIB == codEscrOpIncCumulativo;
    // The regime fields came with the layout versions: three fields up to 2.00, four from 2.01 on; the
    // crediting method means nothing to a cumulative regime from 1.01 on.
    const bool semMetodo = cumulativo && versao != vlVersao100;
    TLinhaTXT l = Linha("0110");
    l.Txt(kCodIncTrib.codigoAscii(r.COD_INC_TRIB))
        .Txt(semMetodo ? "" : kIndAproCred.codigoAscii(r.IND_APRO_CRED))
        .Txt(kCodTipoCont.codigoAscii(r.COD_TIPO_CONT));
    // The comparison relies on the version enumerators being declared in ascending order.
    if (versao >= vlVersao201) {
        // The field itself stays in the line from 2.01 on. Only its content is dropped, for
        // non-cumulative and mixed regimes and for financial companies even when they are
        // cumulative.
        const bool comRegime = cumulativo && FRegistro0000->IND_ATIV != indAtivoFincanceira;
        l.Txt(comRegime ? kIndRegCum.codigoAscii(r.IND_REG_CUM) : "");
    }
    Add(l);
    // Apportionment of the revenue, for non-cumulative credits taken by proportion.
    if ((r.COD_INC_TRIB == codEscrOpIncNaoCumulativo || r.COD_INC_TRIB == codEscrOpIncAmbos) &&
        r.IND_APRO_CRED == indMetodoDeRateioProporcional) {
        // 0111 lives by value inside 0110 and has no mark for being empty, so the condition above
        // alone decides whether it is written. With regime "1" or "3" and method "2" the line
        // appears even if no amount was set.
        const TRegistro0111& a = r.Registro0111;
        TLinhaTXT l1 = Linha("0111");
        l1.Money(a.REC_BRU_NCUM_TRIB_MI)
            .Money(a.REC_BRU_NCUM_NT_MI)
            .Money(a.REC_BRU_NCUM_EXP)
            .Money(a.REC_BRU_CUM)
            .Money(a.REC_BRU_TOTAL);
        Add(l1);
    }
}

void TBloco_0::WriteRegistro0120(TRegistro0001* reg) {
    for (const TRegistro0120& r : reg->Registro0120) {
        TLinhaTXT l = Linha("0120");
        l.Txt(r.MES_DISPENSA, 6).Txt(r.INF_COMP);
        Add(l);
    }
}

void TBloco_0::WriteRegistro0140(TRegistro0001* reg) {
    // The reference is not const because the child writers take a pointer to the establishment.
    for (TRegistro0140& r : reg->Registro0140) {
        TLinhaTXT l = Linha("0140");
        l.Txt(r.COD_EST)
            .Txt(r.NOME)
            .Txt(r.CNPJ)
            .Txt(r.UF)
            .Txt(r.IE)
            .Int(r.COD_MUN, 7)
            .Txt(r.IM)
            .Txt(r.SUFRAMA);
        Add(l);
        // The children go out before the next 0140. A line carries no reference to its
        // establishment, so its position after the 0140 is what ties it there.
        WriteRegistro0145(&r);
        WriteRegistro0150(&r);
        WriteRegistro0190(&r);
        WriteRegistro0200(&r);
        WriteRegistro0400(&r);
        WriteRegistro0450(&r);
    }
}

void TBloco_0::WriteRegistro0145(TRegistro0140* reg) {
    const TRegistro0145& r = reg->Registro0145;
    // 0145 always exists inside its establishment, so an empty COD_INC_TRIB is the sign that it
    // was not filled in. A file starting on 2024-12-01 still gets the line, one starting on
    // 2025-01-01 does not, whatever was filled in.
    if (r.COD_INC_TRIB.isEmpty() || DT_INI() >= k2025)
        return;
    TLinhaTXT l = Linha("0145");
    l.Txt(r.COD_INC_TRIB)
        .Money(r.VL_REC_TOT)
        .Money(r.VL_REC_ATIV)
        .Money(r.VL_REC_DEMAIS_ATIV)
        .Txt(r.INFO_COMPL);
    Add(l);
}

void TBloco_0::WriteRegistro0150(TRegistro0140* reg) {
    for (const TRegistro0150& r : reg->Registro0150) {
        // Both documents are optional for a participant, so each is checked only when given. The
        // name is the one thing required.
        if (!r.CNPJ.isEmpty())
            Check(funChecaCNPJ(r.CNPJ), QStringLiteral("(0-0150) %s-%s, o CNPJ \"%s\" digitado é inválido!"),
                  {r.COD_PART, r.NOME, r.CNPJ});
        if (!r.CPF.isEmpty())
            Check(funChecaCPF(r.CPF), QStringLiteral("(0-0150) %s-%s, o CPF \"%s\" digitado é inválido!"),
                  {r.COD_PART, r.NOME, r.CPF});
        Check(!r.NOME.isEmpty(), QStringLiteral("(0-0150) O nome do participante é obrigatório!"));
        TLinhaTXT l = Linha("0150");
        l.Txt(r.COD_PART).Txt(r.NOME).Txt(r.COD_PAIS).Txt(r.CNPJ).Txt(r.CPF).Txt(r.IE);
        // A participant abroad has no municipality code.
        if (noBrasil(r.COD_PAIS))
            l.Int(r.COD_MUN, 7);
        else
            l.Txt("");
        // The municipality has to be added between IE and SUFRAMA, which is why the chain is split
        // in two and why the branch for other countries adds an empty field. Without it the
        // remaining fields would move one place to the left.
        l.Txt(r.SUFRAMA).Txt(r.ENDERECO).Txt(r.NUM).Txt(r.COMPL).Txt(r.BAIRRO);
        Add(l);
    }
}

void TBloco_0::WriteRegistro0190(TRegistro0140* reg) {
    for (const TRegistro0190& r : reg->Registro0190) {
        TLinhaTXT l = Linha("0190");
        l.Txt(r.UNID).Txt(r.DESCR);
        Add(l);
    }
}

void TBloco_0::WriteRegistro0200(TRegistro0140* reg) {
    for (TRegistro0200& r : reg->Registro0200) {
        // The genre code is optional and is checked only when filled in.
        if (!r.COD_GEN.isEmpty())
            Check(funChecaGENERO(r.COD_GEN),
                  QStringLiteral("(0-0200) O código do gênero \"%s\" digitado é inválido!"), {r.COD_GEN});
        TLinhaTXT l = Linha("0200");
        l.Txt(r.COD_ITEM)
            .Txt(r.DESCR_ITEM)
            .Txt(r.COD_BARRA)
            .Txt(r.COD_ANT_ITEM)
            .Txt(r.UNID_INV)
            .Txt(kTipoItem.codigoAscii(r.TIPO_ITEM))
            .Txt(r.COD_NCM)
            .Txt(r.EX_IPI)
            .Txt(r.COD_GEN)
            .Txt(r.COD_LST)
            .VNum(r.ALIQ_ICMS, 2, 6);
        Add(l);
        // The item's details follow its own line at once, for the same reason as the children of
        // 0140: position is the only link to the item.
        WriteRegistro0205(&r);
        WriteRegistro0206(&r);
        WriteRegistro0208(&r);
    }
}

// An item can have several earlier descriptions or codes, each with its own dates, and they are
// written in the order they were created.
void TBloco_0::WriteRegistro0205(TRegistro0200* reg) {
    for (const TRegistro0205& r : reg->Registro0205) {
        TLinhaTXT l = Linha("0205");
        l.Txt(r.DESCR_ANT_ITEM).Data(r.DT_INI).Data(r.DT_FIM).Txt(r.COD_ANT_ITEM);
        Add(l);
    }
}

void TBloco_0::WriteRegistro0206(TRegistro0200* reg) {
    const TRegistro0206& r = reg->Registro0206;
    // A single register held by value: a blank fuel code, spaces included, means the item has
    // none.
    if (r.COD_COMB.trimmed().isEmpty())
        return;
    TLinhaTXT l = Linha("0206");
    l.Txt(r.COD_COMB);
    Add(l);
}

void TBloco_0::WriteRegistro0208(TRegistro0200* reg) {
    const TRegistro0208& r = reg->Registro0208;
    // Here the table, not the text, tells whether the register was filled in. COD_GRU and
    // MARCA_COM alone do not produce a line.
    if (r.COD_TAB == codIndiTabNaoTem)
        return;
    TLinhaTXT l = Linha("0208");
    l.Txt(kCodTab.codigoAscii(r.COD_TAB)).Txt(r.COD_GRU).Txt(r.MARCA_COM);
    Add(l);
}

void TBloco_0::WriteRegistro0400(TRegistro0140* reg) {
    for (const TRegistro0400& r : reg->Registro0400) {
        TLinhaTXT l = Linha("0400");
        l.Txt(r.COD_NAT).Txt(r.DESCR_NAT);
        Add(l);
    }
}

void TBloco_0::WriteRegistro0450(TRegistro0140* reg) {
    for (const TRegistro0450& r : reg->Registro0450) {
        TLinhaTXT l = Linha("0450");
        l.Txt(r.COD_INF).Txt(r.TXT);
        Add(l);
    }
}

void TBloco_0::WriteRegistro0500(TRegistro0001* reg) {
    // Built once, on the first call, and shared by all later ones.
    static const QStringList naturezas = QStringLiteral("01,02,03,04,05,09,10,99").split(u',');
    for (const TRegistro0500& r : reg->Registro0500) {
        // Both enumerators are turned into text before the checks, because the same text is then
        // compared, quoted in the message and written.
        const QString natureza = QLatin1String(kNaturezaConta.codigoAscii(r.COD_NAT_CC));
        const QString tipo = QLatin1String(kIndCta.codigoAscii(r.IND_CTA));
        Check(naturezas.contains(natureza),
              QStringLiteral(
                  "(0-0500) O código da natureza da conta/grupo de contas \"%s\" digitado é inválido!"),
              {natureza});
        Check(tipo == QLatin1String("S") || tipo == QLatin1String("A"),
              QStringLiteral("(0-0500) O indicador \"%s\" do tipo de conta, deve ser informado  S ou A!"),
              {tipo});
        TLinhaTXT l = Linha("0500");
        l.Data(r.DT_ALT)
            .Txt(natureza)
            .Txt(tipo, 1)
            .Txt(r.NIVEL)
            .Txt(r.COD_CTA)
            .Txt(r.NOME_CTA)
            .Txt(r.COD_CTA_REF)
            .Txt(r.CNPJ_EST);
        Add(l);
    }
}

void TBloco_0::WriteRegistro0600(TRegistro0001* reg) {
    for (const TRegistro0600& r : reg->Registro0600) {
        TLinhaTXT l = Linha("0600");
        l.Data(r.DT_ALT).Txt(r.COD_CCUS).Txt(r.CCUS);
        Add(l);
    }
}

void TBloco_0::WriteRegistro0900(TRegistro0001* reg) {
    // Null unless Registro0900New() was called.
    const TRegistro0900* r = reg->Registro0900.get();
    if (!r)
        return;
    TLinhaTXT l = Linha("0900");
    l.Dec(r->REC_TOTAL_BLOCO_A, 2)
        .VDec(r->REC_NRB_BLOCO_A, 2)
        .Dec(r->REC_TOTAL_BLOCO_C, 2)
        .VDec(r->REC_NRB_BLOCO_C, 2)
        .Dec(r->REC_TOTAL_BLOCO_D, 2)
        .VDec(r->REC_NRB_BLOCO_D, 2)
        .Dec(r->REC_TOTAL_BLOCO_F, 2)
        .VDec(r->REC_NRB_BLOCO_F, 2)
        .Dec(r->REC_TOTAL_BLOCO_I, 2)
        .VDec(r->REC_NRB_BLOCO_I, 2)
        .Dec(r->REC_TOTAL_BLOCO_1, 2)
        .VDec(r->REC_NRB_BLOCO_1, 2)
        .Dec(r->REC_TOTAL_PERIODO, 2)
        .VDec(r->REC_TOTAL_NRB_PERIODO, 2);
    Add(l);
}

void TBloco_0::WriteRegistro0990() {
    // The closer counts every line the block wrote, itself included.
    FRegistro0990->QTD_LIN_0 = LinhasGravadas() + 1;
    TLinhaTXT l = Linha("0990");
    l.Int(FRegistro0990->QTD_LIN_0);
    Add(l);
}

} // namespace ortaga::fiscal::sped::epc
