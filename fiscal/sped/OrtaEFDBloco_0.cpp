#include "OrtaEFDBloco_0.h"

#include "OrtaTXTUtils.h"

#include <QLocale>

namespace ortaga::efd {

namespace {

const QDate k2010_07(2010, 7, 1);
const QDate k2017(2017, 1, 1);
const QDate k2020(2020, 1, 1);

QString codTipoItem(TOrtaTipoItem t) {
    if (t == tiOutras)
        return QStringLiteral("99");
    if (t >= tiMercadoriaRevenda && t <= tiOutrosInsumos)
        return QStringLiteral("%1").arg(static_cast<int>(t), 2, 10, QLatin1Char('0'));
    return {};
}

bool temCpfCnpj(const QString& v, int tamanho) {
    return v.size() == tamanho;
}

} // namespace

QString MsgSemPai(const QString& filho, const QString& pai) {
    return QStringLiteral("O registro %1 deve ser filho do registro %2, e não existe nenhum %2 pai!")
        .arg(filho, pai);
}

bool TRegistro0150List::LocalizaRegistro(const QString& Value) const {
    for (const TRegistro0150& r : *this) {
        if (temCpfCnpj(Value, 14)   ? r.CNPJ == Value
            : temCpfCnpj(Value, 11) ? r.CPF == Value
                                    : r.COD_PART == Value)
            return true;
    }
    return false;
}

bool TRegistro0190List::LocalizaRegistro(const QString& pUNID) const {
    for (const TRegistro0190& r : *this)
        if (r.UNID == pUNID)
            return true;
    return false;
}

bool TRegistro0200List::LocalizaRegistro(const QString& pCOD_ITEM) const {
    for (const TRegistro0200& r : *this)
        if (r.COD_ITEM == pCOD_ITEM)
            return true;
    return false;
}

bool TRegistro0206List::LocalizaRegistro(const QString& pCOD_COMB) const {
    for (const TRegistro0206& r : *this)
        if (r.COD_COMB == pCOD_COMB)
            return true;
    return false;
}

bool TRegistro0300List::LocalizaRegistro(const QString& pCOD_IND_BEM) const {
    for (const TRegistro0300& r : *this)
        if (r.COD_IND_BEM == pCOD_IND_BEM)
            return true;
    return false;
}

bool TRegistro0400List::LocalizaRegistro(const QString& pCOD_NAT) const {
    for (const TRegistro0400& r : *this)
        if (r.COD_NAT == pCOD_NAT)
            return true;
    return false;
}

bool TRegistro0450List::LocalizaRegistro(const QString& pCOD_INF) const {
    return !LocalizaRegistro(pCOD_INF, false).isEmpty();
}

QString TRegistro0450List::LocalizaRegistro(const QString& AValue, bool ABuscaTxt) const {
    for (int i = 0; i < Count(); ++i)
        if ((ABuscaTxt ? Items(i)->TXT : Items(i)->COD_INF) == AValue)
            return QString::number(i + 1);
    return {};
}

bool TRegistro0460List::LocalizaRegistro(const QString& pCOD_OBS) const {
    return !LocalizaRegistro(pCOD_OBS, false).isEmpty();
}

QString TRegistro0460List::LocalizaRegistro(const QString& AValue, bool ABuscaTxt) const {
    for (int i = 0; i < Count(); ++i)
        if ((ABuscaTxt ? Items(i)->TXT : Items(i)->COD_OBS) == AValue)
            return QString::number(i + 1);
    return {};
}

TBloco_0::TBloco_0() {
    CriaRegistros();
}

void TBloco_0::CriaRegistros() {
    FRegistro0000 = std::make_unique<TRegistro0000>();
    FRegistro0001 = std::make_unique<TRegistro0001>();
    FRegistro0002 = std::make_unique<TRegistro0002>();
    FRegistro0990 = std::make_unique<TRegistro0990>();
    FRegistro0005Count = FRegistro0015Count = FRegistro0150Count = FRegistro0175Count = 0;
    FRegistro0190Count = FRegistro0200Count = FRegistro0205Count = FRegistro0206Count = 0;
    FRegistro0210Count = FRegistro0220Count = FRegistro0221Count = FRegistro0400Count = 0;
    FRegistro0300Count = FRegistro0305Count = FRegistro0450Count = FRegistro0460Count = 0;
    FRegistro0500Count = FRegistro0600Count = 0;
}

void TBloco_0::LiberaRegistros() {
    FRegistro0000.reset();
    FRegistro0001.reset();
    FRegistro0002.reset();
    FRegistro0990.reset();
}

void TBloco_0::LimpaRegistros() {
    LiberaRegistros();
    Conteudo().clear();
    CriaRegistros();
}

TRegistro0175* TBloco_0::Registro0175New() {
    TRegistro0150* pai = FRegistro0001->Registro0150.Last();
    if (!pai)
        throw EOrtaSPEDFiscalException(MsgSemPai(QStringLiteral("0175"), QStringLiteral("0150")));
    return pai->Registro0175.New();
}

TRegistro0200* TBloco_0::Ultimo0200(const char* filho) const {
    TRegistro0200* pai = FRegistro0001->Registro0200.Last();
    if (!pai)
        throw EOrtaSPEDFiscalException(MsgSemPai(QLatin1String(filho), QStringLiteral("0200")));
    return pai;
}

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

TRegistro0305* TBloco_0::Registro0305New() {
    TRegistro0300* pai = FRegistro0001->Registro0300.Last();
    if (!pai)
        throw EOrtaSPEDFiscalException(QStringLiteral("Índice da lista fora dos limites (0300 vazio)"));
    return &pai->Registro0305;
}

void TBloco_0::Linha(const QString& linha) {
    Add(linha);
    ++FRegistro0990->QTD_LIN_0;
}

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
    Check(funChecaIE(r.IE, r.UF),
          QStringLiteral("(0-0000) ENTIDADE: A inscrição estadual \"%s\" digitada é inválida!"), {r.IE});
    Check(funChecaMUN(r.COD_MUN),
          QStringLiteral("(0-0000) ENTIDADE: O código do município \"%s\" digitado é inválido!"),
          {QString::number(r.COD_MUN)});
    Linha(LFill("0000") + LFill(CodVerToStr(r.COD_VER)) + LFill(static_cast<int>(r.COD_FIN), 1) +
          LFill(r.DT_INI) + LFill(r.DT_FIN) + LFill(r.NOME) + LFill(r.CNPJ) + LFill(r.CPF) + LFill(r.UF) +
          LFill(r.IE) + LFill(r.COD_MUN, 7) + LFill(r.IM) + LFill(r.SUFRAMA) +
          LFill(IndPerfilToStr(r.IND_PERFIL)) + LFill(static_cast<int>(r.IND_ATIV), 1));
}

void TBloco_0::WriteRegistro0001() {
    if (!FRegistro0001)
        return;
    TRegistro0001* reg = FRegistro0001.get();
    Linha(LFill("0001") + LFill(static_cast<int>(reg->IND_MOV)));
    if (Tem0002())
        WriteRegistro0002();
    if (reg->IND_MOV != imComDados)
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
    Linha(LFill("0002") + LFill(r.CLAS_ESTAB_IND));
}

void TBloco_0::WriteRegistro0005(TRegistro0001* reg) {
    const TRegistro0005& r = reg->Registro0005;
    const QString uf = FRegistro0000->UF;
    Check(funChecaCEP(r.CEP, uf),
          QStringLiteral(
              "(0-0005) COMPLEMENTO DA ENTIDADE \"%s\": O CEP \"%s\" digitada é inválido para a unidade "
              "de federação \"%s\"!"),
          {r.FANTASIA, r.CEP, uf});
    Linha(LFill("0005") + LFill(r.FANTASIA) + LFill(r.CEP, 8) + LFill(r.ENDERECO) + LFill(r.NUM) +
          LFill(r.COMPL) + LFill(r.BAIRRO) + LFill(r.FONE) + LFill(r.FAX) + LFill(r.EMAIL));
    FRegistro0005Count += 1;
}

void TBloco_0::WriteRegistro0015(TRegistro0001* reg) {
    for (const TRegistro0015& r : reg->Registro0015) {
        Check(funChecaUF(r.UF_ST),
              QStringLiteral("(0-0015) CONTRIBUINTE SUBSTITUTO: A UF \"%s\" digitada é inválido!"),
              {r.UF_ST});
        Check(funChecaIE(r.IE_ST, r.UF_ST),
              QStringLiteral(
                  "(0-0015) CONTRIBUINTE SUBSTITUTO: A Inscrição Estadual \"%s\" digitada é inválida!"),
              {r.IE_ST});
        Linha(LFill("0015") + LFill(r.UF_ST) + LFill(r.IE_ST));
    }
    FRegistro0015Count += reg->Registro0015.Count();
}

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
    Linha(LFill("0100") + LFill(r.NOME) + LFill(r.CPF) + LFill(r.CRC) + LFill(r.CNPJ) + LFill(r.CEP, 8) +
          LFill(r.ENDERECO) + LFill(r.NUM) + LFill(r.COMPL) + LFill(r.BAIRRO) + LFill(r.FONE) + LFill(r.FAX) +
          LFill(r.EMAIL) + LFill(r.COD_MUN, 7));
}

void TBloco_0::WriteRegistro0150(TRegistro0001* reg) {
    for (TRegistro0150& r : reg->Registro0150) {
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
        const bool brasil = r.COD_PAIS == QLatin1String("1058") || r.COD_PAIS == QLatin1String("01058");
        Linha(LFill("0150") + LFill(r.COD_PART) + LFill(r.NOME) + LFill(r.COD_PAIS) + LFill(r.CNPJ) +
              LFill(r.CPF) + LFill(r.IE) + (brasil ? LFill(r.COD_MUN, 7) : LFill("9999999")) +
              LFill(r.SUFRAMA) + LFill(r.ENDERECO) + LFill(r.NUM) + LFill(r.COMPL) + LFill(r.BAIRRO));
        WriteRegistro0175(&r);
    }
    FRegistro0150Count += reg->Registro0150.Count();
}

void TBloco_0::WriteRegistro0175(TRegistro0150* reg) {
    const QLocale loc;
    for (const TRegistro0175& r : reg->Registro0175) {
        Check(r.DT_ALT.isValid() && r.DT_ALT >= DT_INI() && r.DT_ALT <= DT_FIN(),
              QStringLiteral(
                  "(0-0175) ALTERAÇÃO NO CADASTRO DE CLIENTES/FORNECEDORES: A data da alteração deve estar "
                  "no intervalo de: %s a %s!"),
              {loc.toString(DT_INI(), QLocale::ShortFormat), loc.toString(DT_FIN(), QLocale::ShortFormat)});
        Linha(LFill("0175") + LFill(r.DT_ALT) + LFill(r.NR_CAMPO, 2) + LFill(r.CONT_ANT));
    }
    FRegistro0175Count += reg->Registro0175.Count();
}

void TBloco_0::WriteRegistro0190(TRegistro0001* reg) {
    for (const TRegistro0190& r : reg->Registro0190)
        Linha(LFill("0190") + LFill(r.UNID) + LFill(r.DESCR));
    FRegistro0190Count += reg->Registro0190.Count();
}

void TBloco_0::WriteRegistro0200(TRegistro0001* reg) {
    const bool comCest = DT_INI() >= k2017;
    for (TRegistro0200& r : reg->Registro0200) {
        if (!r.COD_GEN.isEmpty()) {
            r.COD_GEN = funStrZero(r.COD_GEN, 2);
            Check(funChecaGENERO(r.COD_GEN),
                  QStringLiteral("(0-0200) O código do gênero \"%s\" digitado é inválido! Produto %s %s"),
                  {r.COD_GEN, r.COD_BARRA, r.DESCR_ITEM});
        }
        QString linha = LFill("0200") + LFill(r.COD_ITEM) + LFill(r.DESCR_ITEM) + LFill(r.COD_BARRA) +
                        LFill(r.COD_ANT_ITEM) + LFill(r.UNID_INV) + LFill(codTipoItem(r.TIPO_ITEM)) +
                        LFill(r.COD_NCM) + LFill(r.EX_IPI) + LFill(r.COD_GEN) + LFill(r.COD_LST) +
                        VLFill(r.ALIQ_ICMS, 0, 2);
        if (comCest)
            linha += LFill(r.CEST);
        Linha(linha);
        WriteRegistro0205(&r);
        WriteRegistro0206(&r);
        WriteRegistro0210(&r);
        WriteRegistro0220(&r);
        if (FRegistro0000->COD_VER >= vlVersao116)
            WriteRegistro0221(&r);
    }
    FRegistro0200Count += reg->Registro0200.Count();
}

void TBloco_0::WriteRegistro0205(TRegistro0200* reg) {
    for (const TRegistro0205& r : reg->Registro0205)
        Linha(LFill("0205") + LFill(r.DESCR_ANT_ITEM) + LFill(r.DT_INI) + LFill(r.DT_FIN) +
              LFill(r.COD_ANT_ITEM));
    FRegistro0205Count += reg->Registro0205.Count();
}

void TBloco_0::WriteRegistro0206(TRegistro0200* reg) {
    for (const TRegistro0206& r : reg->Registro0206)
        Linha(LFill("0206") + LFill(r.COD_COMB));
    FRegistro0206Count += reg->Registro0206.Count();
}

void TBloco_0::WriteRegistro0210(TRegistro0200* reg) {
    for (const TRegistro0210& r : reg->Registro0210)
        Linha(LFill("0210") + LFill(r.COD_ITEM_COMP) + DFill(r.QTD_COMP, 6) + DFill(r.PERDA, 4));
    FRegistro0210Count += reg->Registro0210.Count();
}

void TBloco_0::WriteRegistro0220(TRegistro0200* reg) {
    const bool comBarra = FRegistro0000->COD_VER >= vlVersao115;
    for (const TRegistro0220& r : reg->Registro0220)
        Linha(LFill("0220") + LFill(r.UNID_CONV) + DFill(r.FAT_CONV, 6) +
              (comBarra ? LFill(r.COD_BARRA) : QString()));
    FRegistro0220Count += reg->Registro0220.Count();
}

void TBloco_0::WriteRegistro0221(TRegistro0200* reg) {
    for (const TRegistro0221& r : reg->Registro0221)
        Linha(LFill("0221") + LFill(r.COD_ITEM_ATOMICO) + DFill(r.QTDE_CONTIDA, 6));
    FRegistro0221Count += reg->Registro0221.Count();
}

void TBloco_0::WriteRegistro0300(TRegistro0001* reg) {
    for (TRegistro0300& r : reg->Registro0300) {
        Linha(LFill("0300") + LFill(r.COD_IND_BEM) + LFill(r.IDENT_MERC, 1) + LFill(r.DESCR_ITEM) +
              LFill(r.COD_PRNC) + LFill(r.COD_CTA) + DFill(r.NR_PARC, 0));
        WriteRegistro0305(&r);
    }
    FRegistro0300Count += reg->Registro0300.Count();
}

void TBloco_0::WriteRegistro0305(TRegistro0300* reg) {
    const TRegistro0305& r = reg->Registro0305;
    if (r.COD_CCUS.isEmpty() || r.FUNC.isEmpty())
        return;
    Linha(LFill("0305") + LFill(r.COD_CCUS) + LFill(r.FUNC) + DFill(static_cast<double>(r.VIDA_UTIL), 0));
    FRegistro0305Count += 1;
}

void TBloco_0::WriteRegistro0400(TRegistro0001* reg) {
    for (const TRegistro0400& r : reg->Registro0400)
        Linha(LFill("0400") + LFill(r.COD_NAT) + LFill(r.DESCR_NAT));
    FRegistro0400Count += reg->Registro0400.Count();
}

void TBloco_0::WriteRegistro0450(TRegistro0001* reg) {
    for (const TRegistro0450& r : reg->Registro0450)
        Linha(LFill("0450") + LFill(r.COD_INF) + LFill(r.TXT));
    FRegistro0450Count += reg->Registro0450.Count();
}

void TBloco_0::WriteRegistro0460(TRegistro0001* reg) {
    for (const TRegistro0460& r : reg->Registro0460)
        Linha(LFill("0460") + LFill(r.COD_OBS) + LFill(r.TXT));
    FRegistro0460Count += reg->Registro0460.Count();
}

void TBloco_0::WriteRegistro0500(TRegistro0001* reg) {
    static const QString naturezas = QStringLiteral("01,02,03,04,05,09,10,99");
    for (const TRegistro0500& r : reg->Registro0500) {
        Check(!r.COD_NAT_CC.isEmpty() && naturezas.contains(r.COD_NAT_CC),
              QStringLiteral(
                  "(0-0500) O código da natureza da conta/grupo de contas \"%s\" digitado é inválido!"),
              {r.COD_NAT_CC});
        Check(r.IND_CTA == QLatin1String("S") || r.IND_CTA == QLatin1String("A"),
              QStringLiteral("(0-0500) O indicador \"%s\" do tipo de conta, deve ser informado  S ou A!"),
              {r.IND_CTA});
        Linha(LFill("0500") + LFill(r.DT_ALT) + LFill(r.COD_NAT_CC, 2) + LFill(r.IND_CTA, 1) +
              LFill(r.NIVEL) + LFill(r.COD_CTA) + LFill(r.NOME_CTA));
    }
    FRegistro0500Count += reg->Registro0500.Count();
}

void TBloco_0::WriteRegistro0600(TRegistro0001* reg) {
    for (const TRegistro0600& r : reg->Registro0600)
        Linha(LFill("0600") + LFill(r.DT_ALT) + LFill(r.COD_CCUS) + LFill(r.CCUS));
    FRegistro0600Count += reg->Registro0600.Count();
}

void TBloco_0::WriteRegistro0990() {
    if (!FRegistro0990)
        return;
    ++FRegistro0990->QTD_LIN_0;
    Add(LFill("0990") + LFill(FRegistro0990->QTD_LIN_0));
}

} // namespace ortaga::efd
