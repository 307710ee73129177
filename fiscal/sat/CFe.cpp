/*
 * Holds one sale's CF-e in memory and moves it to and from XML through TCFeW and TCFeR. GerarXML
 * and SetXMLString both leave their bytes in m_xmlOriginal, and AsXMLString and SaveToFile serve
 * that copy, so a field changed afterwards reaches the output only after another GerarXML or a
 * Clear.
 */
#include "CFe.h"

#include "CFeComum.h"
#include "CFeR.h"
#include "CFeW.h"

namespace ortaga::fiscal::sat {

void Tide::LimparVenda() {
    cNF = 0;
    nCFe = 0;
    dEmi = QDate();
    hEmi = QTime();
    cDV = 0;
    assinaturaQRCODE.clear();
}

bool TEntrega::Preenchida() const {
    return !xLgr.isEmpty() || !nro.isEmpty() || !xCpl.isEmpty() || !xBairro.isEmpty() || !xMun.isEmpty() ||
           !UF.isEmpty();
}

TCFe::TCFe() {
    Clear();
}

// limparVenda resets the data of one sale, so only infCFe, ide and Emit, which it keeps wholly or
// in part, are replaced here.
void TCFe::Clear() {
    infCFe = TInfCFe();
    ide = Tide();
    Emit = TEmit();
    limparVenda();
}

void TCFe::limparVenda() {
    m_xmlOriginal.clear();
    NomeArquivo.clear();
    ide.LimparVenda();
    Dest = TDest();
    Entrega = TEntrega();
    Det.Clear();
    Total = TTotal();
    Pagto.Clear();
    InfAdic = TInfAdic();
    obsFisco.Clear();
    signature.Clear();
}

QByteArray TCFe::GerarXML(bool ApenasTagsAplicacao) {
    TCFeW w(*this);
    w.Gerador.Opcoes.RetirarAcentos = RetirarAcentos;
    w.Gerador.Opcoes.RetirarEspacos = RetirarEspacos;
    w.Gerador.Opcoes.IdentarXML = IdentarXML;
    w.Gerador.Opcoes.TamanhoIdentacao = TamanhoIdentacao;
    w.Opcoes.AjustarTagNro = AjustarTagNro;
    w.GerarXml(ApenasTagsAplicacao);
    m_xmlOriginal = (internal::DeclaracaoXml(IdentarXML) + w.Gerador.ArquivoFormatoXML).toUtf8();
    return m_xmlOriginal;
}

QByteArray TCFe::AsXMLString() {
    return m_xmlOriginal.isEmpty() ? GerarXML(false) : m_xmlOriginal;
}

void TCFe::SetXMLString(const QByteArray& xml) {
    TCFeR leitor(*this);
    leitor.Leitor.Arquivo = internal::TextoParaLeitura(xml);
    leitor.LerXml();
    m_xmlOriginal = xml;
}

// NomeArquivo changes only after the write, so a write that raises leaves the earlier name.
bool TCFe::SaveToFile(const QString& arquivo) {
    internal::GravarArquivo(arquivo, AsXMLString());
    NomeArquivo = arquivo;
    return true;
}

} // namespace ortaga::fiscal::sat
