#include "DANFeEventoRL.h"

#include "DANFeInterno.h"
#include "DANFeRLRetrato.h"
#include "DFeReportFortes.h"
#include "DesenhoRelatorio.h"
#include "OrtaDFeUtil.h"
#include "ReportControls.h"
#include "ReportError.h"
#include "TextoImpressao.h"

#include <QFileInfo>

namespace ortaga::fiscal::danfe {

using namespace ortaga::fiscal::nfe;
using internal::kLarguraBanda;

namespace {

bool ehManifestacaoOuCancelamento(TOrtaTipoEvento t) {
    switch (t) {
    case TOrtaTipoEvento::teCancelamento:
    case TOrtaTipoEvento::teManifDestConfirmacao:
    case TOrtaTipoEvento::teManifDestCiencia:
    case TOrtaTipoEvento::teManifDestDesconhecimento:
    case TOrtaTipoEvento::teManifDestOperNaoRealizada:
    case TOrtaTipoEvento::teCancSubst:
        return true;
    default:
        return false;
    }
}

QString dinheiroMilhar(Currency v) {
    return FormatFloatBr(v, QStringLiteral(",0.00"));
}

} // namespace

void TfrlDANFeEventoRL::Imprimir(const Fabrica& layout, TOrtaNFeDANFeRL& danfe,
                                 const TInfEventoCollectionItem& evento, const TNFe* nfe) {
    std::unique_ptr<TfrlDANFeEventoRL> form = layout(danfe, evento, nfe);
    TDFeReportFortes::AjustarReport(form->RLEvento, danfe, danfe.impressora());
    report::PreparedReport r = form->Preparar();
    if (danfe.MostraPreview) {
        if (!danfe.impressora().canPreview())
            throw report::ReportError(QStringLiteral("Visualização do evento indisponível sem janelas."));
        danfe.impressora().preview(r, QStringLiteral("DANFe"));
        return;
    }
    danfe.impressora().print(r, form->RLEvento);
}

void TfrlDANFeEventoRLRetrato::InicializarDados() {
    const TInfEvento& ev = fpEventoNFe.InfEvento;
    const TRetInfEvento& ret = fpEventoNFe.RetInfEvento;
    const TDetEvento& det = ev.detEvento;
    TOrtaNFeDANFeRL& d = fpDANFe;
    TDadosEventoRetrato& r = m_dados;
    r = TDadosEventoRetrato();
    TDFeReportFortes::AjustarMargem(RLEvento, d);

    // Document box, from the key.
    const QString k = ev.chNFe;
    r.Chave = k;
    r.ChaveFormatada = OrtaDFeUtil::FormatarChaveAcesso(k);
    r.Modelo = k.mid(20, 2);
    r.Serie = k.mid(22, 3);
    r.Numero = k.mid(25, 3) + QLatin1Char('.') + k.mid(28, 3) + QLatin1Char('.') + k.mid(31, 3);
    r.MesAno = k.mid(4, 2) + QLatin1Char('/') + k.mid(2, 2);

    // Event box.
    r.Orgao = QString::number(ev.cOrgao());
    r.Ambiente = ev.tpAmb == TOrtaTipoAmbiente::taProducao ? QStringLiteral("PRODUÇÃO")
                                                           : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL");
    r.DataHoraEvento = dataHora(ev.dhEvento);
    r.Evento = ev.TipoEvento();
    r.DescricaoEvento = ev.DescEvento();
    r.Sequencia = QString::number(ev.nSeqEvento);
    r.Versao = ev.versaoEvento;
    if (ret.cStat != 0)
        r.Status = QString::number(ret.cStat) + QStringLiteral(" - ") + ret.xMotivo;
    r.Protocolo = ret.nProt;
    if (ret.dhRegEvento.isValid() && ret.dhRegEvento.date() >= QDate(1900, 1, 1))
        r.DataHoraRegistro = dataHora(ret.dhRegEvento);
    r.ExibeEmitenteDestinatario = fpNFe != nullptr;

    const QString descricao = det.descEvento.isEmpty() ? ev.DescEvento() : det.descEvento;
    r.Titulo = descricao;
    const QString quebra = d.CaractereQuebraDeLinha();
    auto quebras = [&](QString t) { return t.replace(quebra, QStringLiteral("\r\n")); };
    const TOrtaTipoEvento tipo = ev.tpEvento;
    r.ExibeJustificativa = ehManifestacaoOuCancelamento(tipo);
    switch (tipo) {
    case TOrtaTipoEvento::teCCe: {
        r.ExibeCondicoes = r.ExibeCorrecao = true;
        r.TituloCondicoes = QStringLiteral("CONDIÇÕES DE USO");
        QString cond = quebras(det.xCondUso());
        const int i = int(cond.indexOf(QLatin1String(": I")));
        if (i >= 0)
            cond.replace(i, 3, QStringLiteral(":\r\nI"));
        r.Condicoes = cond;
        r.Correcao = quebras(det.xCorrecao);
        break;
    }
    case TOrtaTipoEvento::teCancelamento:
    case TOrtaTipoEvento::teManifDestOperNaoRealizada:
        r.Justificativa = det.xJust;
        break;
    case TOrtaTipoEvento::teEPECNFe: {
        r.Titulo = QStringLiteral("EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC");
        r.ExibeCondicoes = true;
        r.TituloCondicoes = QStringLiteral("DESCRIÇÃO");
        const QString doc = det.dest.CNPJCPF.isEmpty() ? det.dest.idEstrangeiro : det.dest.CNPJCPF;
        r.Condicoes = QStringLiteral("Destinatário    : ") + doc + QStringLiteral("\r\nValor da Nota   : ") +
                      dinheiroMilhar(det.vNF) + QStringLiteral("\r\nValor do ICMS   : ") +
                      dinheiroMilhar(det.vICMS) + QStringLiteral("\r\nValor do ICMS ST: ") +
                      dinheiroMilhar(det.vST);
        break;
    }
    case TOrtaTipoEvento::teCanPedProrrog1:
    case TOrtaTipoEvento::teCanPedProrrog2:
        r.ExibeCondicoes = true;
        r.TituloCondicoes = QStringLiteral("Identificação do Pedido Cancelado");
        r.Condicoes = det.idPedidoCancelado;
        break;
    case TOrtaTipoEvento::teCancSubst:
        r.Justificativa = det.xJust + QStringLiteral("\r\n") + det.chNFeRef;
        break;
    case TOrtaTipoEvento::teComprEntregaNFe:
        r.ExibeCondicoes = true;
        r.TituloCondicoes = QStringLiteral("DESCRIÇÃO");
        r.Condicoes = QStringLiteral("Destinatário: ") + det.xNome + QStringLiteral("\r\nData/Hora   : ") +
                      det.dhEntrega.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")) +
                      QStringLiteral("\r\nNum. Doc.   : ") + det.nDoc;
        break;
    case TOrtaTipoEvento::teAtorInteressadoNFe: {
        r.ExibeCondicoes = true;
        r.TituloCondicoes = QStringLiteral("ATOR");
        QStringList linhas;
        for (int i = 0; i < det.autXML.Count(); ++i)
            linhas << QStringLiteral("CNPJ/CPF: ") + det.autXML[i].CNPJCPF;
        r.Condicoes = linhas.join(QStringLiteral("\r\n"));
        break;
    }
    case TOrtaTipoEvento::teInsucessoEntregaNFe:
    case TOrtaTipoEvento::teCancInsucessoEntregaNFe:
        r.ExibeJustificativa = true;
        r.Justificativa = det.xJustMotivo;
        break;
    default:
        break;
    }
    r.Sistema = d.Sistema;
    if (!d.Usuario.isEmpty())
        r.LinhaImpressao = QStringLiteral("DATA / HORA DA IMPRESSÃO: ") +
                           dataHora(QDateTime::currentDateTime()) + QStringLiteral(" - ") + d.Usuario;
}

namespace {

class LayoutEvento : public internal::Desenho {
public:
    LayoutEvento(TfrlDANFeEventoRLRetrato& form, report::PreparedReport& saida)
        : Desenho(saida, form.RLEvento), f(form), d(form.fpDANFe), r(form.Dados()) {
        const bool courier = d.Fonte.Nome == TNomeFonte::nfCourierNew;
        familia = courier                               ? QStringLiteral("Courier New")
                  : d.Fonte.Nome == TNomeFonte::nfArial ? QStringLiteral("Arial")
                                                        : QStringLiteral("Times New Roman");
        menos = courier ? 1 : 0;
        fLegenda = fonte(5.25);
        fDado = fonte(8, d.Fonte.Negrito);
        fTitulo = fonte(6, true);
        fGrande = fonte(12, true);
        fTexto = fonte(7);
        fRodape = fonte(5.25);
    }

    void executar();

private:
    QFont fonte(double pt, bool negrito = false) const {
        QFont q(familia);
        q.setPointSizeF(qMax(1.0, pt - menos));
        q.setBold(negrito);
        return q;
    }
    void novaPagina() {
        rep.pages.append(QList<report::PreparedItem>());
        paginaAtual = int(rep.pages.size()) - 1;
        by = 0;
        cabecalho();
    }
    void cabecalho();
    void documento();
    void evento();
    void blocoTexto(const QString& titulo, const QString& texto, double minimo);
    void pessoa(const QString& titulo, const QString& nome, const QString& doc, const QString& xLgr,
                const QString& nro, const QString& xCpl, const QString& bairro, int cep, const QString& mun,
                const QString& fone, const QString& uf, const QString& ie);
    void rodape();

    TfrlDANFeEventoRLRetrato& f;
    TOrtaNFeDANFeRL& d;
    const TDadosEventoRetrato& r;
    QString familia;
    int menos = 0;
    QFont fGrande, fTexto, fRodape;
    QImage logo;
    double fimDestinatario = 0, fimCorrecao = 0;
};

void LayoutEvento::cabecalho() {
    const double x = logo.isNull() ? 8 : 88;
    const double w = logo.isNull() ? 730 : 650;
    if (!logo.isNull())
        imagem(0, 0, 100, 66, logo, true);
    texto(x, 4, w, 26, r.Titulo, estilo(fGrande, Qt::AlignCenter, true));
    texto(x, 32, w, 14,
          QStringLiteral("Não possui valor fiscal. Simples representação do evento indicado abaixo."),
          estilo(fTexto, Qt::AlignCenter));
    texto(x, 46, w, 14, QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA."),
          estilo(fTexto, Qt::AlignCenter));
    by += 72;
}

void LayoutEvento::documento() {
    const double L = 30;
    tituloCaixa(0, QStringLiteral("NOTA FISCAL ELETRÔNICA"));
    campo(0, 12, 70, L, QStringLiteral("MODELO"), r.Modelo, Qt::AlignHCenter);
    campo(70, 12, 70, L, QStringLiteral("SÉRIE"), r.Serie, Qt::AlignHCenter);
    campo(140, 12, 120, L, QStringLiteral("NÚMERO"), r.Numero, Qt::AlignHCenter);
    campo(260, 12, 120, L, QStringLiteral("MÊS / ANO DA EMISSÃO"), r.MesAno, Qt::AlignHCenter);
    caixa(380, 12, kLarguraBanda - 380, 2 * L);
    if (!r.Chave.isEmpty())
        barras(392, 18, kLarguraBanda - 404, 2 * L - 12, r.Chave);
    campo(0, 12 + L, 380, L, QStringLiteral("CHAVE DE ACESSO"), r.ChaveFormatada, Qt::AlignHCenter);
    by += 12 + 2 * L + 4;
}

void LayoutEvento::evento() {
    const double L = 30;
    tituloCaixa(0, r.Titulo.toUpper());
    double y = 12;
    campo(0, y, 250, L, QStringLiteral("ORGAO"), r.Orgao, Qt::AlignHCenter);
    campo(250, y, 250, L, QStringLiteral("AMBIENTE"), r.Ambiente, Qt::AlignHCenter);
    campo(500, y, kLarguraBanda - 500, L, QStringLiteral("DATA / HORA DO EVENTO"), r.DataHoraEvento,
          Qt::AlignHCenter);
    y += L;
    campo(0, y, 110, L, QStringLiteral("EVENTO"), r.Evento, Qt::AlignHCenter);
    campo(110, y, 390, L, QStringLiteral("DESCRIÇÃO DO EVENTO"), r.DescricaoEvento);
    campo(500, y, 120, L, QStringLiteral("SEQUÊNCIA DO EVENTO"), r.Sequencia, Qt::AlignHCenter);
    campo(620, y, kLarguraBanda - 620, L, QStringLiteral("VERSÃO DO EVENTO"), r.Versao, Qt::AlignHCenter);
    y += L;
    campo(0, y, 400, L, QStringLiteral("STATUS"), r.Status);
    campo(400, y, 160, L, QStringLiteral("PROTOCOLO"), r.Protocolo, Qt::AlignHCenter);
    campo(560, y, kLarguraBanda - 560, L, QStringLiteral("DATA / HORA DO REGISTRO"), r.DataHoraRegistro,
          Qt::AlignHCenter);
    by += 12 + 3 * L + 4;
}

// A titled box whose memo grows with its text and continues on the next page.
void LayoutEvento::blocoTexto(const QString& titulo, const QString& texto_, double minimo) {
    const QStringList linhas = report::wrapText(texto_, fDado, kLarguraBanda - 8);
    const double lh = report::lineHeight(fDado);
    int k = 0;
    bool primeiro = true;
    while (primeiro || k < linhas.size()) {
        const double espaco = alturaUtil - 14 - by - 16 - 6;
        if (espaco < lh + 2) {
            novaPagina();
            continue;
        }
        const int cabem = qMax(1, int((espaco - 4) / lh));
        const QStringList parte = linhas.mid(k, cabem);
        const double h = qMax(minimo, parte.size() * lh + 6);
        if (!titulo.isEmpty())
            tituloCaixa(0, titulo);
        caixa(0, 13, kLarguraBanda, h);
        texto(4, 16, kLarguraBanda - 8, h - 4, parte.join(QLatin1Char('\n')),
              estilo(fDado, Qt::AlignLeft | Qt::AlignTop));
        by += 13 + h + 4;
        k += int(parte.size());
        primeiro = false;
    }
}

void LayoutEvento::pessoa(const QString& titulo, const QString& nome, const QString& doc, const QString& xLgr,
                          const QString& nro, const QString& xCpl, const QString& bairro, int cep,
                          const QString& mun, const QString& fone, const QString& uf, const QString& ie) {
    const double L = 30;
    tituloCaixa(0, titulo);
    double y = 12;
    const QString documento = [&] {
        const QString t = d.TrataDocumento(doc);
        const int i = int(t.indexOf(QLatin1String(": ")));
        return i < 0 ? t.trimmed() : t.mid(i + 2);
    }();
    campo(0, y, 560, L, QStringLiteral("NOME / RAZÃO SOCIAL"), nome);
    campo(560, y, kLarguraBanda - 560, L, QStringLiteral("CNPJ / CPF"), documento, Qt::AlignHCenter);
    y += L;
    const QString end =
        xLgr + QStringLiteral(", ") + nro + (xCpl.isEmpty() ? QString() : QLatin1Char(' ') + xCpl);
    campo(0, y, 400, L, QStringLiteral("ENDEREÇO"), end);
    campo(400, y, 220, L, QStringLiteral("BAIRRO / DISTRITO"), bairro);
    campo(620, y, kLarguraBanda - 620, L, QStringLiteral("CEP"), FormatarCEPDanfe(cep), Qt::AlignHCenter);
    y += L;
    campo(0, y, 330, L, QStringLiteral("MUNICÍPIO"), mun);
    campo(330, y, 170, L, QStringLiteral("FONE / FAX"), FormatarFoneDanfe(fone), Qt::AlignHCenter);
    campo(500, y, 60, L, QStringLiteral("UF"), uf, Qt::AlignHCenter);
    campo(560, y, kLarguraBanda - 560, L, QStringLiteral("INSCRIÇÃO ESTADUAL"), ie, Qt::AlignHCenter);
    by += 12 + 3 * L + 4;
}

void LayoutEvento::rodape() {
    for (int p = 0; p < rep.pages.size(); ++p) {
        paginaAtual = p;
        by = alturaUtil - 12;
        texto(0, 0, 450, 10, r.LinhaImpressao, estilo(fRodape, Qt::AlignLeft | Qt::AlignVCenter));
        texto(450, 0, kLarguraBanda - 450, 10, r.Sistema, estilo(fRodape, Qt::AlignRight | Qt::AlignVCenter));
    }
}

void LayoutEvento::executar() {
    report::ImageControl img;
    if (TDFeReportFortes::CarregarLogo(img, d.Logo))
        logo = img.picture;
    novaPagina();
    documento();
    evento();
    if (r.ExibeJustificativa)
        blocoTexto(QStringLiteral("JUSTIFICATIVA"), r.Justificativa, 40);
    if (r.ExibeEmitenteDestinatario) {
        const TNFe& n = *f.fpNFe;
        const TenderEmit& e = n.Emit.EnderEmit;
        pessoa(QStringLiteral("EMITENTE"), n.Emit.xNome, n.Emit.CNPJCPF, e.xLgr, e.nro, e.xCpl, e.xBairro,
               e.CEP, e.xMun, e.fone, e.UF, n.Emit.IE);
        const TEnderDest& de = n.Dest.EnderDest;
        pessoa(QStringLiteral("DESTINATÁRIO / REMETENTE"), n.Dest.xNome, n.Dest.CNPJCPF, de.xLgr, de.nro,
               de.xCpl, de.xBairro, de.CEP, de.xMun, de.fone, de.UF, n.Dest.IE);
    }
    fimDestinatario = by;
    if (r.ExibeCondicoes)
        blocoTexto(r.TituloCondicoes, r.Condicoes, 40);
    if (r.ExibeCorrecao) {
        texto(0, 0, kLarguraBanda, 12, QStringLiteral("CORREÇÃO"),
              estilo(fTitulo, Qt::AlignLeft | Qt::AlignBottom));
        blocoTexto(QString(), r.Correcao, 60);
    }
    fimCorrecao = by;
    // The watermark, centred across the page and halfway down to the box the event is about.
    QImage marca;
    if (!d.MarcadAgua.isEmpty() && QFileInfo(d.MarcadAgua).isFile())
        marca.load(d.MarcadAgua);
    if (!marca.isNull()) {
        const double alvo =
            ehManifestacaoOuCancelamento(f.fpEventoNFe.InfEvento.tpEvento) ? fimDestinatario : fimCorrecao;
        paginaAtual = 0;
        by = 0;
        imagem((kLarguraBanda - 353) / 2, alvo / 2 - 122, 353, 245, marca, true);
    }
    rodape();
}

} // namespace

report::PreparedReport TfrlDANFeEventoRLRetrato::Preparar() {
    InicializarDados();
    report::PreparedReport rep;
    rep.name = fpNFe ? fpNFe->infNFe.ID.mid(3) : m_dados.Chave;
    LayoutEvento layout(*this, rep);
    layout.executar();
    return rep;
}

} // namespace ortaga::fiscal::danfe
