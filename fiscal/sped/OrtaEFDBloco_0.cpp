/*
 * Builds block 0 of the EFD ICMS/IPI file from records held in memory. Callers first fill the tree
 * owned by TBloco_0 through its New methods, which hang a child register on the parent created
 * last. WriteRegistro0000, WriteRegistro0001 and WriteRegistro0990 are then called in that order:
 * identification, the tree below the opener, and the line count. Values go through Check as their
 * register is written, while the period start, the layout version and the activity decide whether
 * some registers and fields appear. The census reads the stored lines, so it has rows only after
 * writing.
 */
#include "OrtaEFDBloco_0.h"

#include "OrtaEFDInterno.h"
#include "OrtaTXTUtils.h"

#include <QLocale>

#include <array>

namespace ortaga::fiscal::sped::efd {

namespace {

// First period start that writes 0300 and 0500; a period starting on 2010-06-30 has neither, even
// when their lists are filled.
const QDate k2010_07(2010, 7, 1);

// Order of the census rows, the same order in which WriteRegistro0001 stores the registers. Censo
// passes the array without its last entry, so a new code goes before that entry and the array size
// grows with it.
constexpr std::array<const char*, 24> kCenso0 = {
    "0000", "0001", "0002", "0005", "0015", "0100", "0150", "0175", "0190", "0200", "0205", "0206",
    "0210", "0220", "0221", "0300", "0305", "0400", "0450", "0460", "0500", "0600", "0990", ""};
// Earliest period start for which 0002 can be written.
const QDate k2020(2020, 1, 1);

// Two-character code of the item type. tiOutras is tested on its own because its code is 99; the
// types from tiMercadoriaRevenda to tiOutrosInsumos use their enum value padded with a zero, so a
// value of 7 in that range gives 07, and renumbering the enum would change the file. Anything else
// gives an empty field.
QString codTipoItem(TOrtaTipoItem t) {
    if (t == tiOutras)
        return QStringLiteral("99");
    if (t >= tiMercadoriaRevenda && t <= tiOutrosInsumos)
        return QStringLiteral("%1").arg(static_cast<int>(t), 2, 10, QLatin1Char('0'));
    return {};
}

} // namespace

// The second placeholder occurs twice and one argument fills both, so 0175 and 0150 give "O
// registro 0175 deve ser filho do registro 0150, e não existe nenhum 0150 pai!".
QString MsgSemPai(const QString& filho, const QString& pai) {
    return QStringLiteral("O registro %1 deve ser filho do registro %2, e não existe nenhum %2 pai!")
        .arg(filho, pai);
}

// Works because the search returns empty text only on a miss; a hit gives at least 1.
bool TRegistro0450List::LocalizaRegistro(const QString& pCOD_INF) const {
    return !LocalizaRegistro(pCOD_INF, false).isEmpty();
}

// Linear search that stops at the first match, so among duplicates the earliest wins. A match on
// the third item (i = 2) returns 3. The comparison is exact, letter case included.
QString TRegistro0450List::LocalizaRegistro(const QString& AValue, bool ABuscaTxt) const {
    for (int i = 0; i < Count(); ++i)
        if ((ABuscaTxt ? Items(i)->TXT : Items(i)->COD_INF) == AValue)
            return QString::number(i + 1);
    return {};
}

bool TRegistro0460List::LocalizaRegistro(const QString& pCOD_OBS) const {
    return !LocalizaRegistro(pCOD_OBS, false).isEmpty();
}

// Same search as in the 0450 list, here over COD_OBS or TXT.
QString TRegistro0460List::LocalizaRegistro(const QString& AValue, bool ABuscaTxt) const {
    for (int i = 0; i < Count(); ++i)
        if ((ABuscaTxt ? Items(i)->TXT : Items(i)->COD_OBS) == AValue)
            return QString::number(i + 1);
    return {};
}

// A virtual call made in a constructor runs this class's own version, so the tree exists before a
// New method can be called on the block.
TBloco_0::TBloco_0() {
    CriaRegistros();
}

// Puts default records in place of the four roots, which destroys the former ones with everything
// below 0001.
void TBloco_0::CriaRegistros() {
    FRegistro0000 = std::make_unique<TRegistro0000>();
    FRegistro0001 = std::make_unique<TRegistro0001>();
    FRegistro0002 = std::make_unique<TRegistro0002>();
    FRegistro0990 = std::make_unique<TRegistro0990>();
    ZeraContagem();
}

// Leaves the four pointers null. The public writers return at once in that state, but Tem0002 and
// the New methods that reach below 0001 dereference the records, so CriaRegistros must run before
// they are used.
void TBloco_0::LiberaRegistros() {
    FRegistro0000.reset();
    FRegistro0001.reset();
    FRegistro0002.reset();
    FRegistro0990.reset();
}

// Empties the block for another file. The stored content is cleared along with the tree, otherwise
// lines of the former file would stay ahead of the new ones. Record pointers obtained earlier are
// invalid after this call.
void TBloco_0::LimpaRegistros() {
    LiberaRegistros();
    Conteudo().clear();
    CriaRegistros();
}

std::vector<TLinhaCenso> TBloco_0::Censo() const {
    return CensoDe(*this, std::span<const char* const>(kCenso0.data(), kCenso0.size() - 1));
}

// The 0175 goes to the participant created last, so the changes of one participant have to be
// added before the next Registro0150New.
TRegistro0175* TBloco_0::Registro0175New() {
    TRegistro0150* pai = FRegistro0001->Registro0150.Last();
    if (!pai)
        throw EOrtaSPEDFiscalException(MsgSemPai(QStringLiteral("0175"), QStringLiteral("0150")));
    return pai->Registro0175.New();
}

// Parent lookup shared by the creators of 0205, 0206, 0210, 0220 and 0221; `filho` serves only the
// error text. An empty list throws instead of giving null, which lets those callers use the result
// without a test.
TRegistro0200* TBloco_0::Ultimo0200(const char* filho) const {
    TRegistro0200* pai = FRegistro0001->Registro0200.Last();
    if (!pai)
        throw EOrtaSPEDFiscalException(MsgSemPai(QLatin1String(filho), QStringLiteral("0200")));
    return pai;
}

// The order of calls decides the owner: item A, 0205, item B, 0205 leaves one 0205 under each
// item.
TRegistro0205* TBloco_0::Registro0205New() {
    return Ultimo0200("0205")->Registro0205.New();
}
TRegistro0206* TBloco_0::Registro0206New() {
    return Ultimo0200("0206")->Registro0206.New();
}
TRegistro0210* TBloco_0::Registro0210New() {
    return Ultimo0200("0210")->Registro0210.New();
}
TRegistro0220* TBloco_0::Registro0220New() {
    return Ultimo0200("0220")->Registro0220.New();
}
TRegistro0221* TBloco_0::Registro0221New() {
    return Ultimo0200("0221")->Registro0221.New();
}

// Hands out the single 0305 held inside the last 0300. A second call for the same 0300 returns the
// same object, so filling it again overwrites the first values.
TRegistro0305* TBloco_0::Registro0305New() {
    TRegistro0300* pai = FRegistro0001->Registro0300.Last();
    if (!pai)
        throw EOrtaSPEDFiscalException(QStringLiteral("Índice da lista fora dos limites (0300 vazio)"));
    return &pai->Registro0305;
}

// For an industrial taxpayer a period starting on 2019-12-31 gives false and one starting on
// 2020-01-01 gives true; a start date that was not set gives false.
bool TBloco_0::Tem0002() const {
    return DT_INI().isValid() && DT_INI() >= k2020 && FRegistro0000->IND_ATIV == atIndustrial;
}

void TBloco_0::WriteRegistro0000() {
    if (!FRegistro0000)
        return;
    const TRegistro0000& r = *FRegistro0000;
    Check(funChecaCNPJ(r.CNPJ), QStringLiteral("(0-0000) ENTIDADE: O CNPJ \"%s\" digitado é inválido!"),
          {r.CNPJ});
    Check(funChecaCPF(r.CPF), QStringLiteral("(0-0000) ENTIDADE: O CPF \"%s\" digitado é inválido!"),
          {r.CPF});
    Check(funChecaUF(r.UF), QStringLiteral("(0-0000) ENTIDADE: A UF \"%s\" digitada é inválido!"), {r.UF});
    // The state registration is checked together with UF, so the two fields have to be filled as a
    // pair.
    Check(funChecaIE(r.IE, r.UF),
          QStringLiteral("(0-0000) ENTIDADE: A inscrição estadual \"%s\" digitada é inválida!"), {r.IE});
    Check(funChecaMUN(r.COD_MUN),
          QStringLiteral("(0-0000) ENTIDADE: O código do município \"%s\" digitado é inválido!"),
          {QString::number(r.COD_MUN)});
    AddEvento(Eventos0000.OnBefore);
    TLinhaTXT l = Linha("0000");
    // The chained calls give the fields of the line in their order, here and in the other writers;
    // moving one puts its data under another field.
    l.Txt(CodVerToStr(r.COD_VER))
        .Int(r.COD_FIN, 1)
        .Data(r.DT_INI)
        .Data(r.DT_FIN)
        .Txt(r.NOME)
        .Txt(r.CNPJ)
        .Txt(r.CPF)
        .Txt(r.UF)
        .Txt(r.IE)
        .Int(r.COD_MUN, 7)
        .Txt(r.IM)
        .Txt(r.SUFRAMA)
        .Txt(IndPerfilToStr(r.IND_PERFIL))
        .Int(r.IND_ATIV, 1);
    Add(l, Eventos0000.OnWrite);
    AddEvento(Eventos0000.OnAfter);
}

// Stores the opener and, when there is data, the whole tree. Lines already stored are not looked
// at, so a second call would repeat everything.
void TBloco_0::WriteRegistro0001() {
    if (!FRegistro0001)
        return;
    TRegistro0001* reg = FRegistro0001.get();
    TLinhaTXT l = Linha("0001");
    l.Int(reg->IND_MOV());
    Add(l);
    // 0002 depends on the period and the activity alone, so it comes before the return below and
    // is written even when the block is marked as having no data.
    if (Tem0002())
        WriteRegistro0002();
    if (reg->IND_MOV() != imComDados)
        return;
    WriteRegistro0005(reg);
    WriteRegistro0015(reg);
    WriteRegistro0100(reg);
    WriteRegistro0150(reg);
    WriteRegistro0190(reg);
    WriteRegistro0200(reg);
    if (DT_INI() >= k2010_07)
        WriteRegistro0300(reg);
    WriteRegistro0400(reg);
    WriteRegistro0450(reg);
    WriteRegistro0460(reg);
    if (DT_INI() >= k2010_07)
        WriteRegistro0500(reg);
    WriteRegistro0600(reg);
}

void TBloco_0::WriteRegistro0002() {
    const TRegistro0002& r = *FRegistro0002;
    Check(!r.CLAS_ESTAB_IND.isEmpty(),
          QStringLiteral("(0-0002) Contribuinte Industrial ou equiparado a industrial deve ser informada a "
                         "classificação do estabelecimento conforme tabela 4.5.5!"));
    TLinhaTXT l = Linha("0002");
    l.Txt(r.CLAS_ESTAB_IND);
    Add(l);
}

void TBloco_0::WriteRegistro0005(TRegistro0001* reg) {
    const TRegistro0005& r = reg->Registro0005;
    // 0005 has no state of its own, so the postal code is checked against the one in 0000.
    const QString uf = FRegistro0000->UF;
    Check(funChecaCEP(r.CEP, uf),
          QStringLiteral(
              "(0-0005) COMPLEMENTO DA ENTIDADE \"%s\": O CEP \"%s\" digitada é inválido para a unidade "
              "de federação \"%s\"!"),
          {r.FANTASIA, r.CEP, uf});
    TLinhaTXT l = Linha("0005");
    l.Txt(r.FANTASIA)
        .Txt(r.CEP, 8)
        .Txt(r.ENDERECO)
        .Txt(r.NUM)
        .Txt(r.COMPL)
        .Txt(r.BAIRRO)
        .Txt(r.FONE)
        .Txt(r.FAX)
        .Txt(r.EMAIL);
    Add(l);
}

void TBloco_0::WriteRegistro0015(TRegistro0001* reg) {
    for (const TRegistro0015& r : reg->Registro0015) {
        Check(funChecaUF(r.UF_ST),
              QStringLiteral("(0-0015) CONTRIBUINTE SUBSTITUTO: A UF \"%s\" digitada é inválido!"),
              {r.UF_ST});
        // Checked against the state in this same record, not the taxpayer's state in 0000.
        Check(funChecaIE(r.IE_ST, r.UF_ST),
              QStringLiteral(
                  "(0-0015) CONTRIBUINTE SUBSTITUTO: A Inscrição Estadual \"%s\" digitada é inválida!"),
              {r.IE_ST});
        TLinhaTXT l = Linha("0015");
        l.Txt(r.UF_ST).Txt(r.IE_ST);
        Add(l);
    }
}

// 0100 is a member of the opener and not a list, so its line is written whenever the block has
// data, even if nobody filled the record; the checks then run on its default values. The same
// holds for 0005.
void TBloco_0::WriteRegistro0100(TRegistro0001* reg) {
    const TRegistro0100& r = reg->Registro0100;
    Check(funChecaCPF(r.CPF), QStringLiteral("(0-0100) CONTADOR: %s, o CPF \"%s\" digitado é inválido!"),
          {r.NOME, r.CPF});
    Check(funChecaCNPJ(r.CNPJ), QStringLiteral("(0-0100) CONTADOR: %s, o CNPJ \"%s\" digitado é inválido!"),
          {r.NOME, r.CNPJ});
    Check(funChecaMUN(r.COD_MUN),
          QStringLiteral("(0-0100) CONTADOR: %s, o código do município \"%s\" digitado é inválido!"),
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
        .Txt(r.FONE)
        .Txt(r.FAX)
        .Txt(r.EMAIL)
        .Int(r.COD_MUN, 7);
    Add(l);
}

void TBloco_0::WriteRegistro0150(TRegistro0001* reg) {
    for (TRegistro0150& r : reg->Registro0150) {
        // Each document is checked only when filled, so a participant with just one of them, or
        // with neither, causes no message about the missing one.
        if (!r.CNPJ.isEmpty())
            Check(funChecaCNPJ(r.CNPJ), QStringLiteral("(0-0150) %s-%s, o CNPJ \"%s\" digitado é inválido!"),
                  {r.COD_PART, r.NOME, r.CNPJ});
        if (!r.CPF.isEmpty())
            Check(funChecaCPF(r.CPF), QStringLiteral("(0-0150) %s-%s, o CPF \"%s\" digitado é inválido!"),
                  {r.COD_PART, r.NOME, r.CPF});
        Check(!r.NOME.isEmpty(),
              QStringLiteral("(0-0150) O nome do participante com CPF/CNPJ %s é obrigatório!"),
              {r.CNPJ + r.CPF});
        Check(!r.ENDERECO.isEmpty(),
              QStringLiteral("(0-150) O Endereço do participante \"%s - %s - CPF/CNPJ %s\" é obrigatório!"),
              {r.COD_PART, r.NOME, r.CNPJ + r.CPF});
        // The country code is accepted with or without the leading zero. Any other code, an empty
        // one included, counts as abroad and gets municipality 9999999 whatever COD_MUN holds.
        const bool brasil = r.COD_PAIS == QLatin1String("1058") || r.COD_PAIS == QLatin1String("01058");
        TLinhaTXT l = Linha("0150");
        l.Txt(r.COD_PART).Txt(r.NOME).Txt(r.COD_PAIS).Txt(r.CNPJ).Txt(r.CPF).Txt(r.IE);
        if (brasil)
            l.Int(r.COD_MUN, 7);
        else
            l.Txt("9999999");
        l.Txt(r.SUFRAMA).Txt(r.ENDERECO).Txt(r.NUM).Txt(r.COMPL).Txt(r.BAIRRO);
        Add(l);
        // The 0175 line does not carry the participant's code; only its place right after the 0150
        // line ties the two together.
        WriteRegistro0175(&r);
    }
}

void TBloco_0::WriteRegistro0175(TRegistro0150* reg) {
    for (const TRegistro0175& r : reg->Registro0175) {
        // Both ends of the period are accepted: for January 2024, a change on 2024-01-31 passes
        // and one on 2024-02-01 does not. The test stays outside Check so that the locale and the
        // two formatted dates are built only when the message is needed.
        if (!(r.DT_ALT.isValid() && r.DT_ALT >= DT_INI() && r.DT_ALT <= DT_FIN())) {
            const QLocale loc;
            Check(
                false,
                QStringLiteral(
                    "(0-0175) ALTERAÇÃO NO CADASTRO DE CLIENTES/FORNECEDORES: A data da alteração deve "
                    "estar no intervalo de: %s a %s!"),
                {loc.toString(DT_INI(), QLocale::ShortFormat), loc.toString(DT_FIN(), QLocale::ShortFormat)});
        }
        TLinhaTXT l = Linha("0175");
        l.Data(r.DT_ALT).Txt(r.NR_CAMPO, 2).Txt(r.CONT_ANT);
        Add(l);
    }
}

void TBloco_0::WriteRegistro0190(TRegistro0001* reg) {
    for (const TRegistro0190& r : reg->Registro0190) {
        TLinhaTXT l = Linha("0190");
        l.Txt(r.UNID).Txt(r.DESCR);
        Add(l);
    }
}

void TBloco_0::WriteRegistro0200(TRegistro0001* reg) {
    // CEST follows the period start, while 0221 further down follows the layout version in 0000.
    // When this is false the field is left out altogether, which makes the line one field shorter
    // instead of leaving it empty.
    const bool comCest = DT_INI() >= k2017;
    AddEvento(Eventos0200.OnBefore);
    for (TRegistro0200& r : reg->Registro0200) {
        if (!r.COD_GEN.isEmpty()) {
            // The adjusted code is stored back in the record, so the check and the line see the
            // same text; this is why the loop takes the items by non-const reference.
            r.COD_GEN = funStrZero(r.COD_GEN, 2);
            Check(funChecaGENERO(r.COD_GEN),
                  QStringLiteral("(0-0200) O código do gênero \"%s\" digitado é inválido! Produto %s %s"),
                  {r.COD_GEN, r.COD_BARRA, r.DESCR_ITEM});
        }
        TLinhaTXT l = Linha("0200");
        l.Txt(r.COD_ITEM)
            .Txt(r.DESCR_ITEM)
            .Txt(r.COD_BARRA)
            .Txt(r.COD_ANT_ITEM)
            .Txt(r.UNID_INV)
            .Txt(codTipoItem(r.TIPO_ITEM))
            .Txt(r.COD_NCM)
            .Txt(r.EX_IPI)
            .Txt(r.COD_GEN)
            .Txt(r.COD_LST);
        // A rate that was not given must differ from a rate of zero. Both branches add exactly one
        // field, which keeps CEST in its place.
        if (const auto aliq = NumeroOpcional(r.ALIQ_ICMS))
            l.Money(*aliq);
        else
            l.Txt("");
        if (comCest)
            l.Txt(r.CEST);
        Add(l, Eventos0200.OnWrite);
        // The children of an item come right after its line, before the next item, since none of
        // their lines names the 0200 they belong to.
        WriteRegistro0205(&r);
        WriteRegistro0206(&r);
        WriteRegistro0210(&r);
        WriteRegistro0220(&r);
        if (FRegistro0000->COD_VER >= vlVersao116)
            WriteRegistro0221(&r);
    }
    AddEvento(Eventos0200.OnAfter);
}

void TBloco_0::WriteRegistro0205(TRegistro0200* reg) {
    for (const TRegistro0205& r : reg->Registro0205) {
        TLinhaTXT l = Linha("0205");
        l.Txt(r.DESCR_ANT_ITEM).Data(r.DT_INI).Data(r.DT_FIN).Txt(r.COD_ANT_ITEM);
        Add(l);
    }
}

void TBloco_0::WriteRegistro0206(TRegistro0200* reg) {
    // This writer runs once per 0200, so with three items the before and after hooks are called
    // three times, also for items without a 0206.
    AddEvento(Eventos0206.OnBefore);
    for (const TRegistro0206& r : reg->Registro0206) {
        TLinhaTXT l = Linha("0206");
        l.Txt(r.COD_COMB);
        Add(l, Eventos0206.OnWrite);
    }
    AddEvento(Eventos0206.OnAfter);
}

void TBloco_0::WriteRegistro0210(TRegistro0200* reg) {
    for (const TRegistro0210& r : reg->Registro0210) {
        TLinhaTXT l = Linha("0210");
        // The quantity comes before the loss in the line, the reverse of their order in the class.
        l.Txt(r.COD_ITEM_COMP).Dec(r.QTD_COMP, 6).Dec(r.PERDA, 4);
        Add(l);
    }
}

void TBloco_0::WriteRegistro0220(TRegistro0200* reg) {
    // Read once, as the version is the same for the whole list; earlier layouts end the line at
    // the conversion factor.
    const bool comBarra = FRegistro0000->COD_VER >= vlVersao115;
    for (const TRegistro0220& r : reg->Registro0220) {
        TLinhaTXT l = Linha("0220");
        l.Txt(r.UNID_CONV).Dec(r.FAT_CONV, 6);
        if (comBarra)
            l.Txt(r.COD_BARRA);
        Add(l);
    }
}

void TBloco_0::WriteRegistro0221(TRegistro0200* reg) {
    for (const TRegistro0221& r : reg->Registro0221) {
        TLinhaTXT l = Linha("0221");
        l.Txt(r.COD_ITEM_ATOMICO).Dec(r.QTDE_CONTIDA, 6);
        Add(l);
    }
}

void TBloco_0::WriteRegistro0300(TRegistro0001* reg) {
    for (TRegistro0300& r : reg->Registro0300) {
        TLinhaTXT l = Linha("0300");
        l.Txt(r.COD_IND_BEM)
            .Int(r.IDENT_MERC, 1)
            .Txt(r.DESCR_ITEM)
            .Txt(r.COD_PRNC)
            .Txt(r.COD_CTA)
            .Dec(r.NR_PARC, 0);
        Add(l);
        WriteRegistro0305(&r);
    }
}

void TBloco_0::WriteRegistro0305(TRegistro0300* reg) {
    const TRegistro0305& r = reg->Registro0305;
    // The record exists inside each 0300 whether or not it was filled, so these two fields tell if
    // there is a 0305 to write; with either one empty the 0300 stands alone.
    if (r.COD_CCUS.isEmpty() || r.FUNC.isEmpty())
        return;
    TLinhaTXT l = Linha("0305");
    l.Txt(r.COD_CCUS).Txt(r.FUNC).Int(r.VIDA_UTIL);
    Add(l);
}

void TBloco_0::WriteRegistro0400(TRegistro0001* reg) {
    for (const TRegistro0400& r : reg->Registro0400) {
        TLinhaTXT l = Linha("0400");
        l.Txt(r.COD_NAT).Txt(r.DESCR_NAT);
        Add(l);
    }
}

void TBloco_0::WriteRegistro0450(TRegistro0001* reg) {
    for (const TRegistro0450& r : reg->Registro0450) {
        TLinhaTXT l = Linha("0450");
        l.Txt(r.COD_INF).Txt(r.TXT);
        Add(l);
    }
}

void TBloco_0::WriteRegistro0460(TRegistro0001* reg) {
    for (const TRegistro0460& r : reg->Registro0460) {
        TLinhaTXT l = Linha("0460");
        l.Txt(r.COD_OBS).Txt(r.TXT);
        Add(l);
    }
}

void TBloco_0::WriteRegistro0500(TRegistro0001* reg) {
    static const QString naturezas = QStringLiteral("01,02,03,04,05,09,10,99");
    // Called once even for an empty list, but not at all for a period before July 2010, as
    // WriteRegistro0001 then skips this writer.
    AddEvento(Eventos0500.OnBefore);
    for (const TRegistro0500& r : reg->Registro0500) {
        Check(!r.COD_NAT_CC.isEmpty() && naturezas.contains(r.COD_NAT_CC),
              QStringLiteral(
                  "(0-0500) O código da natureza da conta/grupo de contas \"%s\" digitado é inválido!"),
              {r.COD_NAT_CC});
        // Only the capital letters pass; "s" or an empty text is reported.
        Check(r.IND_CTA == QLatin1String("S") || r.IND_CTA == QLatin1String("A"),
              QStringLiteral("(0-0500) O indicador \"%s\" do tipo de conta, deve ser informado  S ou A!"),
              {r.IND_CTA});
        TLinhaTXT l = Linha("0500");
        l.Data(r.DT_ALT).Txt(r.COD_NAT_CC, 2).Txt(r.IND_CTA, 1).Txt(r.NIVEL).Txt(r.COD_CTA).Txt(r.NOME_CTA);
        Add(l, Eventos0500.OnWrite);
    }
    AddEvento(Eventos0500.OnAfter);
}

// Runs for any period, unlike 0500, and calls its two outer hooks even when the list is empty.
void TBloco_0::WriteRegistro0600(TRegistro0001* reg) {
    AddEvento(Eventos0600.OnBefore);
    for (const TRegistro0600& r : reg->Registro0600) {
        TLinhaTXT l = Linha("0600");
        l.Data(r.DT_ALT).Txt(r.COD_CCUS).Txt(r.CCUS);
        Add(l, Eventos0600.OnWrite);
    }
    AddEvento(Eventos0600.OnAfter);
}

// Has to be the last writer called, because registers stored later would be missing from the
// count. The before hook runs first for the same reason: with 40 lines stored once it returns, the
// closer says 41.
void TBloco_0::WriteRegistro0990() {
    if (!FRegistro0990)
        return;
    AddEvento(Eventos0990.OnBefore);
    // The closer counts every line the block stored, itself included.
    FRegistro0990->QTD_LIN_0 = LinhasGravadas() + 1;
    TLinhaTXT l = Linha("0990");
    l.Int(FRegistro0990->QTD_LIN_0);
    Add(l, Eventos0990.OnWrite);
    AddEvento(Eventos0990.OnAfter);
}

} // namespace ortaga::fiscal::sped::efd
