/*
 * Translates enumeration values into the codes and printed texts of the fiscal XML and back,
 * mostly by passing the call to the shared code tables: codigo writes, texto gives the wording and
 * lerTolerante reads without raising. State codes and schema names are searched in small arrays
 * kept here. Event codes are read per document kind, so their readers are registered by name at
 * run time and StrToTpEventoDFe picks one; a kind has to register before its codes can be read.
 * That registry is the shared mutable state, and a mutex guards it.
 */
#include "xml/dfeConversao.h"

#include "OrtaException.h"
#include "xml/CodigosDFe.h"

#include <QMutex>
#include <array>
#include <vector>

namespace ortaga::fiscal {

namespace dfeConversao {

using namespace ortaga::fiscal;

QString TpImpToStr(TOrtaTipoImpressao value) {
    return codigosTOrtaTipoImpressao.codigo(value);
}
// An unknown code still gives an ordinary-looking value, the one of the table's first row, so ok
// is what tells a match from a fallback. Test it before using the result; the same holds for the
// other readers here that call lerTolerante.
TOrtaTipoImpressao StrToTpImp(bool& ok, const QString& code) {
    return codigosTOrtaTipoImpressao.lerTolerante(ok, code);
}
QString TpEmisToStr(TOrtaTipoEmissao value) {
    return codigosTOrtaTipoEmissao.codigo(value);
}
TOrtaTipoEmissao StrToTpEmis(bool& ok, const QString& code) {
    return codigosTOrtaTipoEmissao.lerTolerante(ok, code);
}
QString TpAmbToStr(TOrtaTipoAmbiente value) {
    return codigosTOrtaTipoAmbiente.codigo(value);
}
TOrtaTipoAmbiente StrToTpAmb(bool& ok, const QString& code) {
    return codigosTOrtaTipoAmbiente.lerTolerante(ok, code);
}
QString procEmiToStr(TOrtaProcessoEmissao value) {
    return codigosTOrtaProcessoEmissao.codigo(value);
}
TOrtaProcessoEmissao StrToprocEmi(bool& ok, const QString& code) {
    return codigosTOrtaProcessoEmissao.lerTolerante(ok, code);
}
QString OrigToStr(TOrigemMercadoria value) {
    return codigosTOrigemMercadoria.codigo(value);
}
TOrigemMercadoria StrToOrig(bool& ok, const QString& code) {
    return codigosTOrigemMercadoria.lerTolerante(ok, code);
}
QString CSOSNIcmsToStr(TCSOSNIcms value) {
    return codigosTCSOSNIcms.codigo(value);
}
TCSOSNIcms StrToCSOSNIcms(bool& ok, const QString& code) {
    return codigosTCSOSNIcms.lerTolerante(ok, code);
}
QString CSTICMSToStr(TCSTIcms value) {
    return codigosTCSTIcms.codigo(value);
}
// Writing and reading need not mirror each other: a table row may carry a read code of its own, so
// the text CSTICMSToStr wrote can read back as a different value.
TCSTIcms StrToCSTICMS(bool& ok, const QString& code) {
    return codigosTCSTIcms.lerTolerante(ok, code);
}
QString CSTPISToStr(TCSTPis value) {
    return codigosTCSTPis.codigo(value);
}
TCSTPis StrToCSTPIS(bool& ok, const QString& code) {
    return codigosTCSTPis.lerTolerante(ok, code);
}
QString CSTCOFINSToStr(TCSTCofins value) {
    return codigosTCSTCofins.codigo(value);
}
TCSTCofins StrToCSTCOFINS(bool& ok, const QString& code) {
    return codigosTCSTCofins.lerTolerante(ok, code);
}
QString TpRodadoToStr(TTipoRodado value) {
    return codigosTTipoRodado.codigo(value);
}
TTipoRodado StrToTpRodado(bool& ok, const QString& code) {
    return codigosTTipoRodado.lerTolerante(ok, code);
}
QString TpCarroceriaToStr(TTipoCarroceria value) {
    return codigosTTipoCarroceria.codigo(value);
}
TTipoCarroceria StrToTpCarroceria(bool& ok, const QString& code) {
    return codigosTTipoCarroceria.lerTolerante(ok, code);
}
QString RegTribToStr(TRegTrib value) {
    return codigosTRegTrib.codigo(value);
}
TRegTrib StrToRegTrib(bool& ok, const QString& code) {
    return codigosTRegTrib.lerTolerante(ok, code);
}
QString RegTribISSQNToStr(TRegTribISSQN value) {
    return codigosTRegTribISSQN.codigo(value);
}
TRegTribISSQN StrToRegTribISSQN(bool& ok, const QString& code) {
    return codigosTRegTribISSQN.lerTolerante(ok, code);
}
QString indRatISSQNToStr(TindRatISSQN value) {
    return codigosTindRatISSQN.codigo(value);
}
TindRatISSQN StrToindRatISSQN(bool& ok, const QString& code) {
    return codigosTindRatISSQN.lerTolerante(ok, code);
}
QString indRegraToStr(TindRegra value) {
    return codigosTindRegra.codigo(value);
}
TindRegra StrToindRegra(bool& ok, const QString& code) {
    return codigosTindRegra.lerTolerante(ok, code);
}
QString CodigoMPToStr(TCodigoMP value) {
    return codigosTCodigoMP.codigo(value);
}
TCodigoMP StrToCodigoMP(bool& ok, const QString& code) {
    return codigosTCodigoMP.lerTolerante(ok, code);
}
QString UnidTranspToStr(TUnidTransp value) {
    return codigosTUnidTransp.codigo(value);
}
TUnidTransp StrToUnidTransp(bool& ok, const QString& code) {
    return codigosTUnidTransp.lerTolerante(ok, code);
}
QString UnidCargaToStr(TUnidCarga value) {
    return codigosTUnidCarga.codigo(value);
}
TUnidCarga StrToUnidCarga(bool& ok, const QString& code) {
    return codigosTUnidCarga.lerTolerante(ok, code);
}
QString indIEDestToStr(TindIEDest value) {
    return codigosTindIEDest.codigo(value);
}
TindIEDest StrToindIEDest(bool& ok, const QString& code) {
    return codigosTindIEDest.lerTolerante(ok, code);
}
QString indIncentivoToStr(TindIncentivo value) {
    return codigosTindIncentivo.codigo(value);
}
TindIncentivo StrToindIncentivo(bool& ok, const QString& code) {
    return codigosTindIncentivo.lerTolerante(ok, code);
}
QString TpPropToStr(TtpProp value) {
    return codigosTtpProp.codigo(value);
}
TtpProp StrToTpProp(bool& ok, const QString& code) {
    return codigosTtpProp.lerTolerante(ok, code);
}
QString UnidMedToStr(TUnidMed value) {
    return codigosTUnidMed.codigo(value);
}
TUnidMed StrToUnidMed(bool& ok, const QString& code) {
    return codigosTUnidMed.lerTolerante(ok, code);
}
QString TpModalToStr(TModal value) {
    return codigosTModal.codigo(value);
}
TModal StrToTpModal(bool& ok, const QString& code) {
    return codigosTModal.lerTolerante(ok, code);
}
QString TpNavegacaoToStr(TTipoNavegacao value) {
    return codigosTTipoNavegacao.codigo(value);
}
TTipoNavegacao StrToTpNavegacao(bool& ok, const QString& code) {
    return codigosTTipoNavegacao.lerTolerante(ok, code);
}
QString tpIntegraToStr(TtpIntegra value) {
    return codigosTtpIntegra.codigo(value);
}
TtpIntegra StrTotpIntegra(bool& ok, const QString& code) {
    return codigosTtpIntegra.lerTolerante(ok, code);
}
QString TIndicadorToStr(TIndicador value) {
    return codigosTIndicador.codigo(value);
}
TIndicador StrToTIndicador(bool& ok, const QString& code) {
    return codigosTIndicador.lerTolerante(ok, code);
}
QString TIndicadorExToStr(TIndicadorEx value) {
    return codigosTIndicadorEx.codigo(value);
}
TIndicadorEx StrToTIndicadorEx(bool& ok, const QString& code) {
    return codigosTIndicadorEx.lerTolerante(ok, code);
}
QString tpNFToStr(TTipoNFe value) {
    return codigosTTipoNFe.codigo(value);
}
TTipoNFe StrToTpNF(bool& ok, const QString& code) {
    return codigosTTipoNFe.lerTolerante(ok, code);
}
TSituacaoDFe StrToSituacaoDFe(bool& ok, const QString& code) {
    return codigosTSituacaoDFe.lerTolerante(ok, code);
}
// Writing needs no document kind, unlike reading, which goes through StrToTpEventoDFe and the
// reader registered for that kind.
QString TpEventoToStr(TOrtaTipoEvento value) {
    return codigosTOrtaTipoEvento.codigo(value);
}

namespace {

// The position of a name is its TSchemaDFe value, because StrToSchemaDFe casts the index found
// here. Keep the order in step with the enumeration; a name inserted in the middle would shift the
// result of the ones after it.
constexpr std::array<const char*, 16> kSchemaDFeNames = {
    "schresNFe",    "schresEvento",     "schprocNFe",  "schprocEventoNFe", "schresCTe",         "schprocCTe",
    "schprocCTeOS", "schprocEventoCTe", "schresMDFe",  "schprocMDFe",      "schprocEventoMDFe", "schresBPe",
    "schprocBPe",   "schprocEventoBPe", "schprocGTVe", "schprocCTeSimp"};

struct UfCode {
    const char* uf;
    int code;
};
// Two-digit IBGE codes, the same digits that begin a municipality code of the state. Both
// directions search this one list, so each abbreviation and each code must appear once.
constexpr std::array<UfCode, 27> kUfs = {
    {{"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17},
     {"MA", 21}, {"PI", 22}, {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27},
     {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32}, {"RJ", 33}, {"SP", 35}, {"PR", 41},
     {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53}}};

// One registered document kind: the name is stored in upper case, so lookups have to convert
// theirs the same way.
struct EventReader {
    QString name;
    TStrToTpEventoDFe converter;
};

// Built on first use, so a reader can be registered from the initializer of a static object in
// another source without depending on the order of initialization.
QMutex& registryLock() {
    static QMutex lock;
    return lock;
}

// The reference is to be used only while registryLock is held, since a push_back may move the
// elements during another thread's loop.
std::vector<EventReader>& registry() {
    static std::vector<EventReader> readers;
    return readers;
}

} // namespace

QString TpEventoToDescStr(TOrtaTipoEvento value) {
    return codigosTOrtaTipoEvento.texto(value);
}
QString CSTICMSToStrTagPosText(TCSTIcms value) {
    return codigosTCSTIcms.texto(value);
}
QString CodigoMPToDescricao(TCodigoMP value) {
    return codigosTCodigoMP.texto(value);
}
QString TpModalToStrText(TModal value) {
    return codigosTModal.texto(value);
}

// The contem test is needed because texto answers an empty string for a value without a row, which
// would look the same as a row whose text is empty.
QString UnidMedToDescricaoStr(TUnidMed value) {
    const auto& t = codigosTUnidMed;
    return t.contem(value) ? t.texto(value) : QStringLiteral("NÃO DEFINIDO");
}

// The comparison is exact: "SP" gives 35, while "sp" or " SP" gives -1.
int UFtoCUF(const QString& uf) {
    for (const auto& u : kUfs)
        if (uf == QLatin1String(u.uf))
            return u.code;
    return -1;
}

// 35 gives "SP"; a number no state uses, such as 34, gives an empty string, which callers building
// a section name from it must expect.
QString CUFtoUF(int cuf) {
    for (const auto& u : kUfs)
        if (u.code == cuf)
            return QString::fromLatin1(u.uf);
    return QString();
}

// Takes the part before the first underscore, adds "sch" when it is missing and compares without
// regard to letter case: "procNFe_x.xsd" becomes "schprocNFe", found at index 2. A name that
// matches nothing raises instead of falling back to a default.
TSchemaDFe StrToSchemaDFe(const QString& name) {
    QString s = name.section(QLatin1Char('_'), 0, 0);
    if (!s.startsWith(QLatin1String("sch")))
        s.prepend(QLatin1String("sch"));
    for (std::size_t i = 0; i < kSchemaDFeNames.size(); ++i)
        if (s.compare(QLatin1String(kSchemaDFeNames[i]), Qt::CaseInsensitive) == 0)
            return static_cast<TSchemaDFe>(i);
    // The message shows the name after trimming and prefixing, so "abc_x.xsd" is reported as
    // "schabc".
    throw EOrtaException(QStringLiteral("\"%1\" não é um valor TSchemaDFe válido.").arg(s));
}

// Search and insertion happen under one lock, so two threads registering the same kind cannot both
// add it. A repeated name is ignored silently and the earlier reader stays.
void RegisterStrToTpEventoDFe(const TStrToTpEventoDFe& converter, const QString& documentName) {
    const QString name = documentName.toUpper();
    QMutexLocker lock(&registryLock());
    for (const auto& r : registry())
        if (r.name == name)
            return;
    registry().push_back({name, converter});
}

// The name is matched in any letter case. Without a usable reader the answer is teNaoMapeado and
// ok keeps the value the caller gave it.
TOrtaTipoEvento StrToTpEventoDFe(bool& ok, const QString& code, const QString& documentName) {
    const QString name = documentName.toUpper();
    TStrToTpEventoDFe converter;
    {
        // The reader is copied under the lock and called after its release, so a slow reader holds
        // nobody up and one that uses the registry itself does not deadlock on the non-recursive
        // mutex.
        QMutexLocker lock(&registryLock());
        for (const auto& r : registry())
            if (r.name == name)
                converter = r.converter;
    }
    // An empty std::function tests false, which covers both a name not found and a kind registered
    // with an empty reader.
    return converter ? converter(ok, code) : TOrtaTipoEvento::teNaoMapeado;
}

} // namespace dfeConversao

} // namespace ortaga::fiscal
