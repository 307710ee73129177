/*
 * Works out where a print's PDF goes and turns document values into the texts that layouts draw.
 * Folder and file name are stored apart: SetPathPDF and SetNomeDocumento each hand over the half
 * that belongs to the other, and CalcularArquivoPDF joins them through PathPDF. With
 * UsaSeparadorPathPDF on, PathPDF calls the virtual GetSeparadorPathPDF, which reads the document
 * at IndexImpressaoIndividual, so that index must be set beforehand. The text rules read the
 * option fields at call time and change no state. The print operations raise an error until a
 * subclass overrides them.
 */
#include "OrtaDFeReport.h"

#include "OrtaNFeNotasFiscais.h"
#include "OrtaUtil.h"
#include "TextoImpressao.h"
#include "ufuncoes.h"
#include "xml/dfeConversao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ortaga::fiscal::danfe {

using namespace ortaga::fiscal::nfe;

namespace {

// An empty folder stays empty: adding a separator to it would turn "no folder" into the root "/".
QString comSeparador(const QString& pasta) {
    if (pasta.isEmpty() || pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\')))
        return pasta;
    return pasta + QLatin1Char('/');
}

// Folder part of a path, with its separator; empty for a bare name.
QString pastaDe(const QString& caminho) {
    // Both separators are accepted, even mixed, and the rightmost one wins. lastIndexOf gives -1
    // when there is none, so i is negative just for a bare name.
    const int i = int(qMax(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\'))));
    return i < 0 ? QString() : caminho.left(i + 1);
}

// Relies on pastaDe keeping its separator: "notas/a.pdf" has a folder of 6 characters, and what
// follows is "a.pdf".
QString nomeDe(const QString& caminho) {
    return caminho.mid(pastaDe(caminho).size());
}

// Looks at the last segment alone, so "v1.2/saida" has no extension, and neither has a path that
// ends with a separator.
bool temExtensao(const QString& caminho) {
    return !QFileInfo(nomeDe(caminho)).suffix().isEmpty();
}

} // namespace

// ---- TOrtaDFeReport

QString TOrtaDFeReport::PathPDF() {
    // The default folder is worked out on each call and not stored, so m_pathPDF stays empty until
    // a setter fills it.
    QString p = m_pathPDF.trimmed();
    if (p.isEmpty())
        p = comSeparador(QCoreApplication::applicationDirPath()) + QStringLiteral("pdf/");
    // The result depends on the current document here, so two calls can give different folders
    // while IndexImpressaoIndividual moves through a batch.
    if (UsaSeparadorPathPDF)
        p = comSeparador(GetSeparadorPathPDF(p));
    return p;
}

void TOrtaDFeReport::SetPathPDF(const QString& valor) {
    if (valor == m_pathPDF)
        return;
    QString v = valor.trimmed();
    QString nome;
    // "C:/notas/venda.pdf" splits into the folder "C:/notas/" and the name "venda.pdf". A bare
    // "venda.pdf" leaves v empty, and the stored folder is kept.
    if (temExtensao(v)) {
        nome = nomeDe(v);
        v = pastaDe(v);
    }
    if (!v.isEmpty())
        m_pathPDF = comSeparador(v);
    // The name passed on has no folder left in it, so SetNomeDocumento cannot overwrite the folder
    // stored just above.
    if (!nome.isEmpty())
        SetNomeDocumento(nome);
}

void TOrtaDFeReport::SetNomeDocumento(const QString& valor) {
    if (valor == m_nomeDocumento)
        return;
    QString v = valor.trimmed();
    const QString pasta = pastaDe(v);
    // "loja/recibo" stores the folder "loja/" and, further down, the name "recibo.pdf". The folder
    // is stored before the empty test, so "loja/" alone changes the folder and keeps the name.
    if (!pasta.isEmpty()) {
        m_pathPDF = comSeparador(pasta);
        v = nomeDe(v);
    }
    if (v.isEmpty())
        return;
    if (QFileInfo(v).suffix().isEmpty())
        v += QStringLiteral(".pdf");
    m_nomeDocumento = v;
}

QString TOrtaDFeReport::CalcularArquivoPDF(const QString& nomePadrao) {
    // SetNomeDocumento strips folders before storing, so a folder found in the chosen name can
    // come just from nomePadrao.
    const QString nome = m_nomeDocumento.isEmpty() ? nomePadrao : m_nomeDocumento;
    if (!pastaDe(nome).isEmpty())
        return nome;
    return PathPDF() + nome;
}

QString TOrtaDFeReport::FormatarQuantidade(NumeroExato valor, bool forcarDecimais) const {
    const NumeroExato frac = valor; // integral when every place is zero
    bool inteiro = true;
    // The value is raw divided by 10 to the power casas. With casas 3 the scale is 1000: raw 2000
    // leaves no remainder and is integral, raw 1500 leaves 500 and is not.
    if (frac.casas > 0) {
        std::int64_t escala = 1;
        for (int i = 0; i < frac.casas; ++i)
            escala *= 10;
        inteiro = frac.raw % escala == 0;
    }
    if (inteiro && !forcarDecimais)
        return FormatFloatBr(valor, QStringLiteral("0"));
    // In mask mode the counts are ignored and the mask is used as it stands; otherwise a mask is
    // made from the clamped count. The unit value and rate formatters choose in the same way.
    if (CasasDecimais.Formato == TDetFormato::tdetMascara)
        return FormatFloatBr(valor, CasasDecimais.MaskqCom);
    return FormatFloatBr(valor, MascaraCasas(CasasDecimais.qCom()));
}

QString TOrtaDFeReport::FormatarValorUnitario(NumeroExato valor) const {
    if (CasasDecimais.Formato == TDetFormato::tdetMascara)
        return FormatFloatBr(valor, CasasDecimais.MaskvUnCom);
    return FormatFloatBr(valor, MascaraCasas(CasasDecimais.vUnCom()));
}

QString TOrtaDFeReport::FormatarAliquota(NumeroExato valor) const {
    if (CasasDecimais.Formato == TDetFormato::tdetMascara)
        return FormatFloatBr(valor, CasasDecimais.MaskAliquota);
    return FormatFloatBr(valor, MascaraCasas(CasasDecimais.Aliquota()));
}

QString TOrtaDFeReport::AplicarAtributoTexto(const QString& texto, const QString& trecho,
                                             const QString& tag) {
    // QString::replace with an empty search text matches at every position, which would scatter
    // tags through the whole text.
    if (trecho.isEmpty())
        return texto;
    // The closing tag is derived from the opening one: "<b>" gives "</b>", so "Total 5" with
    // trecho "5" becomes "Total <b>5</b>".
    QString fecha = tag;
    fecha.replace(QLatin1String("<"), QLatin1String("</"));
    QString r = texto;
    return r.replace(trecho, tag + trecho + fecha);
}

// ---- TOrtaDFeDANFeReport

void TOrtaDFeDANFeReport::naoImplementado(const char* operacao) const {
    throw EOrtaNFeException(QString::fromLatin1(operacao) + QStringLiteral(" não implementado em: ") +
                            NomeClasse());
}

void TOrtaDFeDANFeReport::ImprimirDANFE(const TNFe*) {
    naoImplementado("ImprimirDANFE");
}
void TOrtaDFeDANFeReport::ImprimirDANFECancelado(const TNFe*) {
    naoImplementado("ImprimirDANFECancelado");
}
void TOrtaDFeDANFeReport::ImprimirDANFEResumido(const TNFe*) {
    naoImplementado("ImprimirDANFEResumido");
}
void TOrtaDFeDANFeReport::ImprimirDANFEPDF(const TNFe*) {
    naoImplementado("ImprimirDANFEPDF");
}
void TOrtaDFeDANFeReport::ImprimirDANFEPDF(QByteArray&, const TNFe*) {
    naoImplementado("ImprimirDANFEPDF");
}
void TOrtaDFeDANFeReport::ImprimirDANFEResumidoPDF(const TNFe*) {
    naoImplementado("ImprimirDANFEResumidoPDF");
}
void TOrtaDFeDANFeReport::ImprimirEVENTO(const TNFe*) {
    naoImplementado("ImprimirEVENTO");
}
void TOrtaDFeDANFeReport::ImprimirEVENTOPDF(const TNFe*) {
    naoImplementado("ImprimirEVENTOPDF");
}
void TOrtaDFeDANFeReport::ImprimirINUTILIZACAO(const TNFe*) {
    naoImplementado("ImprimirINUTILIZACAO");
}
void TOrtaDFeDANFeReport::ImprimirINUTILIZACAOPDF(const TNFe*) {
    naoImplementado("ImprimirINUTILIZACAOPDF");
}

QString TOrtaDFeDANFeReport::GetSeparadorPathPDF(const QString& pastaInicial) {
    TOrtaNFe* c = OrtaNFe();
    if (!c || c->NotasFiscais().Count() == 0)
        return pastaInicial;
    // The empty list was handled above, so the upper bound is at least 0 and the index is valid:
    // with 3 documents, an index of 7 is brought down to 2.
    const int i = qBound(0, IndexImpressaoIndividual, c->NotasFiscais().Count() - 1);
    const TNFe& n = c->NotasFiscais()[i].NFe();
    TArquivosConfNFe& arq = c->Configuracoes().Arquivos();
    // The dated folder follows the issue date or today, by configuration. With today's date, a
    // reprint on another day can land in another folder.
    const QDateTime data = arq.EmissaoPathNFe ? n.Ide.dEmi : QDateTime::currentDateTime();
    QString modelo;
    // A model of 0 takes the name from the component; a model other than 55, 65 or 0 leaves the
    // name empty.
    if (n.Ide.modelo == 55)
        modelo = QStringLiteral("NFe");
    else if (n.Ide.modelo == 65)
        modelo = QStringLiteral("NFCe");
    else if (n.Ide.modelo == 0)
        modelo = c->GetNomeModeloDFe();
    // The model name goes to GetPath twice: as the literal, just when the configuration asks for
    // one, and as the last argument in either case.
    const QString literal = arq.AdicionarLiteral ? modelo : QString();
    return arq.GetPath(pastaInicial, literal, n.Emit.CNPJCPF, n.Emit.IE, data, modelo);
}

QString TOrtaDFeDANFeReport::CaractereQuebraDeLinha() const {
    TOrtaNFe* c = OrtaNFe();
    if (c)
        return c->Configuracoes().WebServices().QuebradeLinha;
    return QStringLiteral("|");
}

QString TOrtaDFeDANFeReport::SeparadorDetalhamentos() const {
    return QuebraLinhaEmDetalhamentos ? QStringLiteral("\r\n") : QStringLiteral(" - ");
}

QString TOrtaDFeDANFeReport::ManterCodigo(const QString& cEAN, const QString& cProd) const {
    // Some documents carry the words "SEM GTIN" in place of a barcode; those, and a blank one,
    // fall back to the product's own code.
    const QString gtin = cEAN.trimmed();
    if (ImprimeCodigoEan && !gtin.isEmpty() && gtin != QLatin1String("SEM GTIN"))
        return gtin;
    return cProd.trimmed();
}

QString TOrtaDFeDANFeReport::ManterNomeImpresso(const QString& xNome, const QString& xFant) const {
    return ImprimeNomeFantasia && !xFant.isEmpty() ? xFant : xNome;
}

// Commercial unit on the first line, taxable unit on the second. ManterQuantidades and
// ManterValoresUnitarios stack their values in the same order, so the columns of one item can be
// read across.
QString TOrtaDFeDANFeReport::ManterUnidades(const QString& uCom, const QString& uTrib) const {
    QString r = uCom.trimmed();
    if (!uTrib.trimmed().isEmpty())
        r += QStringLiteral("\r\n") + uTrib.trimmed();
    return r;
}

QString TOrtaDFeDANFeReport::ManterQuantidades(NumeroExato qCom, NumeroExato qTrib) const {
    // Decimals are forced so that whole and fractional quantities line up in the column. A taxable
    // quantity of zero adds no second line.
    QString r = FormatarQuantidade(qCom, true);
    if (qTrib.raw > 0)
        r += QStringLiteral("\r\n") + FormatarQuantidade(qTrib, true);
    return r;
}

QString TOrtaDFeDANFeReport::ManterValoresUnitarios(NumeroExato vUnCom, NumeroExato vUnTrib) const {
    QString r = FormatarValorUnitario(vUnCom);
    if (vUnTrib.raw > 0)
        r += QStringLiteral("\r\n") + FormatarValorUnitario(vUnTrib);
    return r;
}

QString TOrtaDFeDANFeReport::ManterInfAdFisco(const TNFe& nfe) const {
    const QString quebra = CaractereQuebraDeLinha();
    QString r = nfe.InfAdic.infAdFisco;
    // One trailing line end is dropped first, so that the break added below does not leave a blank
    // line.
    if (r.endsWith(QLatin1String("\r\n")))
        r.chop(2);
    const TInfAdic& a = nfe.InfAdic;
    const bool maisTexto =
        !a.infCpl.isEmpty() || a.obsFisco.Count() > 0 || a.procRef.Count() > 0 || a.obsCont.Count() > 0;
    // The break is added just when there is text on both sides of it: without infAdFisco, or with
    // nothing to follow, the result has no dangling mark.
    if (!r.isEmpty() && maisTexto && !r.endsWith(quebra))
        r += quebra;
    return r;
}

QString TOrtaDFeDANFeReport::TrataDocumento(const QString& documento) const {
    if (documento.isEmpty())
        return QString();
    QString r = documento.size() == 14 ? QStringLiteral(" CNPJ: ") : QStringLiteral(" CPF: ");
    const QString limpo = OrtaUtil::OnlyAlphaNum(documento);
    if (limpo.size() == 11)
        return r + FormatarCPF(limpo);
    if (limpo.size() == 14)
        return r + FormatarCNPJ(limpo);
    return r + limpo;
}

QString TOrtaDFeDANFeReport::ManterinfAdProd(const TNFe& nfe, int item) const {
    // The other two settings of ExibeInforAdicProduto give an empty text here, so the description
    // stays free of the additional information.
    if (ExibeInforAdicProduto != TinfAdcProd::infDescricao || !itemValido(nfe, item))
        return QString();
    QString r = nfe.Det[item].infAdProd.trimmed();
    // With the mark "|" and the separator " - ", "Azul|Lote 7" becomes " - Azul - Lote 7". The
    // leading separator lets ManterXProd append the result directly to the description.
    r.replace(CaractereQuebraDeLinha(), SeparadorDetalhamentos(), Qt::CaseInsensitive);
    return r.isEmpty() ? r : SeparadorDetalhamentos() + r;
}

QString TOrtaDFeDANFeReport::ManterXPedNItemPed(const TNFe& nfe, int item) const {
    if (!ImprimeXPedNItemPed || !itemValido(nfe, item))
        return QString();
    const TProd& p = nfe.Det[item].Prod;
    if (p.xPed.isEmpty() && p.nItemPed.isEmpty())
        return QString();
    // The leading ";" stands in for the separator and is swapped below. The swap covers the whole
    // text, so a ";" inside xPed or nItemPed becomes a separator too.
    QString r = QStringLiteral(";N.Pedido = ") + p.xPed + QStringLiteral("  N.Item = ") + p.nItemPed;
    return r.replace(QLatin1Char(';'), SeparadorDetalhamentos());
}

QString TOrtaDFeDANFeReport::ManterInfCompl(const TNFe& nfe) const {
    return nfe.InfAdic.infCpl;
}

namespace {

// Joins the entries as "field: text" with the break mark between them and closes with a break and
// a space, so that a following text starts on its own line. Two entries give "A: 1|B: 2| "; an
// empty list gives an empty text, without that ending.
template <typename Lista> QString juntarObservacoes(const Lista& lista, const QString& quebra) {
    if (lista.Count() == 0)
        return QString();
    QString r;
    for (int i = 0; i < lista.Count(); ++i) {
        if (i > 0)
            r += quebra;
        r += lista[i].xCampo + QStringLiteral(": ") + lista[i].xTexto;
    }
    return r + quebra + QStringLiteral(" ");
}

} // namespace

QString TOrtaDFeDANFeReport::ManterInfContr(const TNFe& nfe) const {
    if (!ImprimeInfContr)
        return QString();
    return juntarObservacoes(nfe.InfAdic.obsCont, CaractereQuebraDeLinha());
}

QString TOrtaDFeDANFeReport::ManterObsFisco(const TNFe& nfe) const {
    return juntarObservacoes(nfe.InfAdic.obsFisco, CaractereQuebraDeLinha());
}

QString TOrtaDFeDANFeReport::ManterProcreferenciado(const TNFe& nfe) const {
    const TprocRefCollection& l = nfe.InfAdic.procRef;
    if (l.Count() == 0)
        return QString();
    const QString quebra = CaractereQuebraDeLinha();
    QString r;
    for (int i = 0; i < l.Count(); ++i) {
        if (i > 0)
            r += quebra;
        r += QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: ") + l[i].nProc + QStringLiteral(" - ORIGEM: ") +
             dfeConversaoNFe::indProcToDescrStr(l[i].indProc);
    }
    // Same ending as juntarObservacoes, so the blocks can be put one after another.
    return r + quebra + QStringLiteral(" ");
}

QString TOrtaDFeDANFeReport::ManterVprod(Currency vProd, Currency vDesc) const {
    return FormatFloatBr(ImprimeTotalLiquido ? vProd - vDesc : vProd);
}

QString TOrtaDFeDANFeReport::ManterCst(TpcnCRT crt, TCSOSNIcms csosn, TCSTIcms cst) const {
    const bool simples = crt == TpcnCRT::crtSimplesNacional || crt == TpcnCRT::crtMEI;
    // These four CST codes print as CST even for an issuer under Simples Nacional or MEI, whose
    // other items print the CSOSN.
    const bool cstMonofasico =
        cst == TCSTIcms::cst02 || cst == TCSTIcms::cst15 || cst == TCSTIcms::cst53 || cst == TCSTIcms::cst61;
    if (!simples || cstMonofasico)
        return OrtaDFe::Conversao::CSTICMSToStr(cst);
    return OrtaDFe::Conversao::CSOSNIcmsToStr(csosn);
}

QString TOrtaDFeDANFeReport::ManterdvTotTrib(Currency vTotTrib) const {
    // With the option off this prints a formatted zero, not an empty text.
    return FormatFloatBr(ExibeTotalTributosItem ? vTotTrib : Currency());
}

QString TOrtaDFeDANFeReport::ManterXProd(const TNFe& nfe, int item) const {
    if (!itemValido(nfe, item))
        return QString();
    // Both additions bring their own leading separator and are empty when switched off, so nothing
    // has to be put between the parts.
    return nfe.Det[item].Prod.xProd + ManterinfAdProd(nfe, item) + ManterXPedNItemPed(nfe, item);
}

// termos is a set of TValorLiquido bits. With products 100, discount 10, freight 5, insurance 2
// and other costs 1, the full set gives 98, and TVLDesconto alone gives 90.
Currency TOrtaDFeDANFeReport::CalcularValorLiquidoItem(const TNFe& nfe, int item, unsigned termos) const {
    if (!itemValido(nfe, item))
        return Currency();
    const TProd& p = nfe.Det[item].Prod;
    Currency r = p.vProd;
    if (termos & TVLDesconto)
        r -= CalcularValorDescontoItem(nfe, item);
    if (termos & TVLOutros)
        r += p.vOutro;
    // Freight and insurance go together: either bit adds both amounts.
    if (termos & (TVLFrete | TVLSeguros))
        r += p.vFrete + p.vSeg;
    return r;
}

Currency TOrtaDFeDANFeReport::CalcularValorDescontoItem(const TNFe& nfe, int item) const {
    if (!itemValido(nfe, item))
        return Currency();
    const TDetCollectionItem& d = nfe.Det[item];
    // CalcularValorDescontoTotal applies the same option to the document's totals; change both
    // together, or the item discounts will no longer add up to the printed total.
    return d.Prod.vDesc + (ExibeICMSDesoneradoComoDesconto ? d.Imposto.ICMS.vICMSDeson : Currency());
}

Currency TOrtaDFeDANFeReport::CalcularValorDescontoTotal(const TNFe& nfe) const {
    const TICMSTot& t = nfe.Total.ICMSTot;
    return t.vDesc + (ExibeICMSDesoneradoComoDesconto ? t.vICMSDeson : Currency());
}

} // namespace ortaga::fiscal::danfe
