#include "DANFeRLRetrato.h"

#include "Barcode.h"
#include "DANFeInterno.h"
#include "DFeReportFortes.h"
#include "DesenhoRelatorio.h"
#include "OrtaDFeUtil.h"
#include "OrtaNFe.h"
#include "ReportControls.h"
#include "TextoImpressao.h"
#include "xml/dfeConversao.h"

#include <QFileInfo>
#include <QHash>
#include <cmath>

namespace ortaga::fiscal::danfe {

using namespace ortaga::fiscal::nfe;
using namespace ortaga::fiscal::nfe::dfeConversaoNFe;
using internal::kLarguraBanda;
using report::PreparedItem;
using report::TextStyle;

namespace {

QString dinheiro(Currency v) {
    return FormatFloatBr(v);
}

QString data(const QDateTime& d) {
    return d.isValid() && !d.isNull() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
QString data(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// CNPJ/CPF formatted as the print bases do, without their label.
QString documento(const TOrtaNFeDANFeRL& danfe, const QString& doc) {
    const QString t = danfe.TrataDocumento(doc);
    const int i = int(t.indexOf(QLatin1String(": ")));
    return i < 0 ? t.trimmed() : t.mid(i + 2);
}

QString numeroEndereco(const QString& nro) {
    return nro.trimmed() == QLatin1String("0") || nro.trimmed().isEmpty()
               ? QString()
               : QStringLiteral(", ") + nro.trimmed();
}

double versaoDe(const TNFe& n) {
    return n.infNFe.Versao.toDouble();
}

} // namespace

QString FormatarCEPDanfe(int cep) {
    if (cep <= 0)
        return QString();
    QString d = QString::number(cep);
    if (d.size() == 6 || d.size() == 7)
        d = d.rightJustified(8, QLatin1Char('0'));
    else if (d.size() <= 5)
        d = d.rightJustified(5, QLatin1Char('0')).leftJustified(8, QLatin1Char('0'));
    d = d.left(8);
    return d.left(5) + QLatin1Char('-') + d.mid(5);
}

QString FormatarFoneDanfe(const QString& fone) {
    const QString t = fone.trimmed();
    QString d = digitos(t);
    bool zeros = true;
    for (QChar c : d)
        zeros = zeros && c == QLatin1Char('0');
    if (d.isEmpty() || zeros)
        return QString();
    // Free-call and other numbers written with a leading 0 print as written.
    if (t.startsWith(QLatin1Char('0')))
        return t;
    QString mascara;
    if (d.size() <= 8)
        mascara = QStringLiteral("****-****");
    else if (d.size() == 9)
        mascara = QStringLiteral("*****-****");
    else if (d.size() == 10)
        mascara = QStringLiteral("(**)****-****");
    else if (d.size() == 11)
        mascara = QStringLiteral("(**)*****-****");
    else if (d.size() == 12)
        mascara = QStringLiteral("+**(**)****-****");
    else
        mascara = QStringLiteral("+**(**)*****-****");
    const int vagas = int(mascara.count(QLatin1Char('*')));
    d = d.right(vagas).rightJustified(vagas, QLatin1Char('0'));
    int k = 0;
    for (QChar& c : mascara)
        if (c == QLatin1Char('*'))
            c = d[k++];
    return mascara;
}

// ---- fill step

namespace {

// Key, number and series, the stub summary, the footer line and the test-environment warning.
void dadosCabecalho(const TNFe& n, TOrtaNFeDANFeRL& d, TDadosDANFeRetrato& r) {
    r.Chave = digitos(n.infNFe.ID);
    r.ChaveFormatada = OrtaDFeUtil::FormatarChaveAcesso(r.Chave);
    r.Numero =
        QStringLiteral("Nº ") + (d.FormatarNumeroDocumento
                                     ? OrtaDFeUtil::FormatarNumeroDocumentoFiscal(QString::number(n.Ide.nNF))
                                     : QString::number(n.Ide.nNF));
    r.Serie = QStringLiteral("SÉRIE ") + QStringLiteral("%1").arg(n.Ide.serie, 3, 10, QLatin1Char('0'));

    // Stub summary and footer line.
    if (d.ExibeResumoCanhoto)
        r.ResumoCanhoto = !d.TextoResumoCanhoto.isEmpty()
                              ? d.TextoResumoCanhoto
                              : QStringLiteral("EMISSÃO: ") + data(n.Ide.dEmi) + QStringLiteral("  -  ") +
                                    QStringLiteral("DEST. / REM.: ") + n.Dest.xNome +
                                    QStringLiteral("  -  ") + QStringLiteral("VALOR TOTAL: R$ ") +
                                    dinheiro(n.Total.ICMSTot.vNF);
    r.Sistema = d.Sistema;
    if (!d.Usuario.isEmpty())
        r.LinhaImpressao = QStringLiteral("DATA / HORA DA IMPRESSÃO: ") +
                           dataHora(QDateTime::currentDateTime()) + QStringLiteral(" - ") + d.Usuario;

    if (n.Ide.tpAmb == TOrtaTipoAmbiente::taHomologacao)
        r.AvisoGrande = QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL");
}

// The protocol box by the kind of issue, with the contingency lines.
void dadosProtocolo(const TNFe& n, TOrtaNFeDANFeRL& d, TDadosDANFeRetrato& r) {
    r.LegendaProtocolo = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
    const int cStat = n.procNFe.cStat;
    const TOrtaTipoEmissao emis = n.Ide.tpEmis;
    const QString protocoloPadrao = n.procNFe.nProt + QLatin1Char(' ') + dataHora(n.procNFe.dhRecbto);
    switch (emis) {
    case TOrtaTipoEmissao::teNormal:
    case TOrtaTipoEmissao::teSCAN:
    case TOrtaTipoEmissao::teSVCAN:
    case TOrtaTipoEmissao::teSVCRS:
    case TOrtaTipoEmissao::teSVCSP:
        r.ExibeLinhasPortal = cStat > 0;
        r.ValorProtocolo = !d.ProtocoloNFe.isEmpty() ? d.ProtocoloNFe : protocoloPadrao;
        break;
    case TOrtaTipoEmissao::teContingencia:
    case TOrtaTipoEmissao::teFSDA: {
        r.LegendaProtocolo = QStringLiteral("DADOS DA NF-E");
        TOrtaNFe local;
        TOrtaNFe& componente = d.OrtaNFe() ? *d.OrtaNFe() : local;
        r.ChaveContingencia = componente.GerarChaveContingencia(n);
        r.ValorProtocolo = OrtaDFeUtil::FormatarChaveAcesso(r.ChaveContingencia);
        break;
    }
    case TOrtaTipoEmissao::teDPEC:
        r.ExibeLinhasPortal = true;
        r.LinhasPortal = 2;
        if (n.procNFe.nProt.isEmpty()) {
            r.LegendaProtocolo = QStringLiteral("NÚMERO DE REGISTRO DO EPEC");
            r.ValorProtocolo = d.ProtocoloNFe;
        } else {
            r.ValorProtocolo = protocoloPadrao;
        }
        break;
    case TOrtaTipoEmissao::teOffLine:
        break;
    }
    if (emis != TOrtaTipoEmissao::teNormal) {
        r.TextoContingencia =
            emis == TOrtaTipoEmissao::teDPEC
                ? (n.procNFe.nProt.isEmpty()
                       ? QStringLiteral("DANFE impresso em contingência - DPEC regularmente recebida pela "
                                        "Receita Federal do Brasil")
                       : QString())
                : QStringLiteral("DANFE em Contingência - Impresso em decorrência de problemas técnicos");
        r.LinhaContingencia =
            n.Ide.dhCont.isValid() && !n.Ide.xJust.isEmpty()
                ? QStringLiteral("Data / Hora da entrada em contingência: ") + dataHora(n.Ide.dhCont) +
                      QStringLiteral(" Motivo contingência: ") + n.Ide.xJust
                : QStringLiteral("Data / Hora da entrada em contingência: 00/00/0000 00:00:00  Motivo: ");
        if (r.TextoContingencia.isEmpty())
            r.LinhaContingencia.clear();
    }
}

// The status of the document: cancelled, denied, not sent or rejected.
void dadosStatus(const TNFe& n, TOrtaNFeDANFeRL& d, TDadosDANFeRetrato& r) {
    const int cStat = n.procNFe.cStat;
    const TOrtaTipoEmissao emis = n.Ide.tpEmis;
    if (d.NFeCancelada) {
        r.TextoStatus = r.FaixaCancelada = QStringLiteral("NF-e CANCELADA");
    } else if (cStat <= 0) {
        if (emis == TOrtaTipoEmissao::teNormal || emis == TOrtaTipoEmissao::teSCAN) {
            r.TextoStatus = QStringLiteral("NF-E NÃO ENVIADA PARA SEFAZ");
            r.ExibeProtocolo = false;
            r.AvisoGrande = QStringLiteral("NF-e NÃO PROTOCOLADA NA SEFAZ - SEM VALOR FISCAL");
        }
    } else if (cStat == 100 || cStat == 150) {
    } else if (cStat == 101 || cStat == 135 || cStat == 151 || cStat == 155) {
        r.TextoStatus = r.FaixaCancelada = QStringLiteral("NF-e CANCELADA");
    } else if (cStat == 110 || cStat == 205 || cStat == 301 || cStat == 302) {
        r.TextoStatus = r.FaixaCancelada = QStringLiteral("NF-e DENEGADA");
    } else {
        r.TextoStatus = n.procNFe.xMotivo;
        r.ExibeProtocolo = false;
    }
}

// Which boxes show, the invoice, duplicates and payments.
void dadosFatura(const TNFe& n, TOrtaNFeDANFeRL& d, TDadosDANFeRetrato& r) {
    r.ColunaDesconto = d.ManterColunaDesconto(n.Total.ICMSTot.vDesc);
    r.ExibeTributos = n.Total.ICMSTot.vTotTrib > Currency() && d.ImprimeTributos == TpcnTributos::trbNormal;
    const TISSQNtot& iss = n.Total.ISSQNtot;
    r.ExibeISSQN =
        d.ExibeDadosISSQN || (iss.vServ + iss.vBC + iss.vISS > Currency() && !n.Emit.IM.trimmed().isEmpty());

    if (d.ExibeCampoFatura) {
        if (versaoDe(n) >= 4.0) {
            r.CabecalhoFatura = QStringLiteral("DADOS DA FATURA");
            r.ExibeFatura = !n.Cobr.Fat.nFat.isEmpty();
        } else {
            switch (n.Ide.indPag) {
            case TpcnIndicadorPagamento::ipVista:
                r.CabecalhoFatura = QStringLiteral("PAGAMENTO A VISTA");
                r.ExibeFatura = true;
                break;
            case TpcnIndicadorPagamento::ipPrazo:
                r.CabecalhoFatura = QStringLiteral("PAGAMENTO A PRAZO");
                r.ExibeFatura = true;
                break;
            default:
                r.CabecalhoFatura = QStringLiteral("OUTROS");
                r.ExibeFatura = !n.Cobr.Fat.nFat.isEmpty();
                break;
            }
        }
    }
    auto alturaQuadro = [](int celulas) {
        const int linhas = (celulas + 3) / 4;
        return linhas <= 1 ? 27 : 27 + 13 * (linhas - 1);
    };
    if (d.ExibeCampoDuplicata && n.Cobr.Dup.Count() > 0) {
        r.Duplicatas = qMin(60, n.Cobr.Dup.Count());
        r.DuplicatasOmitidas = n.Cobr.Dup.Count() - r.Duplicatas;
        r.AlturaQuadroDuplicatas = alturaQuadro(r.Duplicatas);
    }
    if (d.ExibeCampoDePagamento == TpcnInformacoesDePagamento::eipQuadro && n.pag.Count() > 0) {
        r.Pagamentos = qMin(16, n.pag.Count());
        r.PagamentosOmitidos = n.pag.Count() - r.Pagamentos;
        r.AlturaQuadroPagamentos = alturaQuadro(r.Pagamentos);
    }
}

// Additional information: what fits the box, the rest after the items.
void dadosInformacoes(const TNFe& n, TOrtaNFeDANFeRL& d, TDadosDANFeRetrato& r) {
    const QString info = d.ManterInformacoesDadosAdicionais(n);
    r.InformacoesComplementares = info;
    if (!d.ExpandirDadosAdicionaisAuto) {
        QFont f(d.Fonte.Nome == TNomeFonte::nfCourierNew ? QStringLiteral("Courier New")
                                                         : QStringLiteral("Arial"));
        f.setPointSizeF(d.Fonte.TamanhoFonteInformacoesComplementares);
        const double linha = report::lineHeight(f);
        const int cabem = qMax(1, int(120 / linha));
        const QStringList linhas = report::wrapText(info, f, 458 - 8);
        if (linhas.size() > cabem) {
            // Cut at the end of the last line that fits (a space or line break), the rest continues.
            int pos = 0;
            QString normal = info;
            normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            for (int i = 0; i < cabem; ++i) {
                const int achou = int(normal.indexOf(linhas[i], pos));
                if (achou >= 0)
                    pos = achou + int(linhas[i].size());
            }
            r.InformacoesComplementares = normal.left(pos).trimmed();
            r.Continuacao = normal.mid(pos).trimmed();
            r.InformacoesComplementares.replace(QLatin1String("\n"), QLatin1String("\r\n"));
            r.Continuacao.replace(QLatin1String("\n"), QLatin1String("\r\n"));
        }
    }
}

} // namespace

void TfrlDANFeRLRetrato::InicializarDados() {
    const TNFe& n = fpNFe;
    TOrtaNFeDANFeRL& d = fpDANFe;
    TDadosDANFeRetrato& r = m_dados;
    r = TDadosDANFeRetrato();
    TDFeReportFortes::AjustarMargem(RLNFe, d);
    dadosCabecalho(n, d, r);
    dadosProtocolo(n, d, r);
    dadosStatus(n, d, r);
    dadosFatura(n, d, r);
    dadosInformacoes(n, d, r);
    fpQuantItens = n.Det.Count();
}

// ---- layout

namespace {

class Layout : public internal::Desenho {
public:
    Layout(TfrlDANFeRLRetrato& form, const TDadosDANFeRetrato& dados, report::PreparedReport& saida)
        : Desenho(saida, form.RLNFe), f(form), d(form.fpDANFe), n(form.fpNFe), r(dados) {
        auxPDF = f.fpAuxDiferencaPDF;
        L = qMax(20, d.AltLinhaComun);
        prepararFontes();
    }

    void executar();
    QList<QPair<int, int>> contadores; // (page, item) of the page counters

private:
    // ---- pages
    void novaPagina();
    bool cabe(double altura) const { return by + altura <= limite; }
    void garantir(double altura) {
        if (!cabe(altura))
            novaPagina();
    }

    // ---- bands
    double alturaCanhoto() const { return d.ExibeResumoCanhoto ? 57 : 47; }
    void canhoto();
    void divisaoCanhoto();
    void emitente();
    double alturaEmitente() const { return 132 + 2 * L + 2; }
    void destinatario();
    void local(const QString& titulo, const QString& nome, const QString& doc, const QString& ie,
               const QString& xLgr, const QString& nro, const QString& xCpl, const QString& bairro, int cep,
               const QString& mun, const QString& uf, const QString& fone);
    void fatura();
    void quadroCelulas(const QString& titulo, int celulas, int omitidas, int alturaQuadro, bool duplicatas);
    void imposto();
    void transporte();
    void cabecalhosColuna();
    void cabecalhoItens(bool continuacao);
    void item(int i);
    void continuacao();
    double alturaRodape() const;
    void rodapes();
    void issqn();
    void dadosAdicionais();

    void prepararFontes();
    void colunas();

    TfrlDANFeRLRetrato& f;
    TOrtaNFeDANFeRL& d;
    const TNFe& n;
    const TDadosDANFeRetrato& r;

    double limite = 0; // where the item area of the page ends
    int L = 30;
    bool continuo = false;

    QFont fItem, fInfo, fNome, fEndereco, fStatus, fDanfe, fNumero, fPortal, fCancelada, fAviso, fDadoNegrito;
    QImage logo, marca;
    // Item columns: dividers (x) and column titles.
    QList<double> div;
};

void Layout::prepararFontes() {
    const TFonte& fo = d.Fonte;
    const bool courier = fo.Nome == TNomeFonte::nfCourierNew;
    const QString familia = courier                          ? QStringLiteral("Courier New")
                            : fo.Nome == TNomeFonte::nfArial ? QStringLiteral("Arial")
                                                             : QStringLiteral("Times New Roman");
    auto fonte = [&](const QString& fam, double pt, bool negrito = false) {
        QFont q(fam);
        q.setPointSizeF(qMax(1.0, pt));
        q.setBold(negrito);
        return q;
    };
    const int menos = courier ? 1 : 0;
    // Layout sizes are given in 96-dpi pixels: points are three quarters of them.
    fLegenda = fonte(familia, 5.25 - menos);
    fDado = fonte(familia, fo.TamanhoFonteDemaisCampos - menos, fo.Negrito);
    fDadoNegrito = fonte(familia, fo.TamanhoFonteDemaisCampos - menos, true);
    fTitulo = fonte(familia, 6, true);
    fItem = fonte(QStringLiteral("Arial"), 6);
    fInfo = fonte(courier ? familia : QStringLiteral("Arial"), fo.TamanhoFonteInformacoesComplementares);
    fNome = fonte(familia, fo.TamanhoFonteRazaoSocial, true);
    fEndereco = fonte(familia, fo.TamanhoFonteEndereco > 0 ? fo.TamanhoFonteEndereco : 7);
    fStatus = fonte(familia, 14.25, true);
    fDanfe = fonte(familia, 12, true);
    fNumero = fonte(familia, 8.25 - (courier ? 3 : 0), true);
    fPortal = fonte(familia, 6 - menos);
    fCancelada = fonte(familia, 12, true);
    fAviso = fonte(familia, 11, true);
}

void Layout::colunas() {
    const double cod = qBound(30, d.LarguraCodProd, 200);
    div = {0, cod, 232, 272, 302, 327, 357, 404, 455, 507, 553, 601, 643, 681, 712, kLarguraBanda};
    if (!r.ColunaDesconto) {
        // Quantity, unit value and total share the discount's room.
        const double esq = div[6], dir = div[10];
        const int w = int((dir - esq - 12) / 3);
        div.removeAt(9);
        div[7] = esq + w + 4;
        div[8] = esq + 2 * (w + 4);
        div[9] = dir;
    }
}

void Layout::novaPagina() {
    rep.pages.append(QList<PreparedItem>());
    paginaAtual = int(rep.pages.size()) - 1;
    const int p = paginaAtual + 1;
    by = 0;
    limite = alturaUtil;
    if (p == 1) {
        limite -= alturaRodape();
        if (d.PosCanhoto != TPosRecibo::prRodape) {
            canhoto();
            divisaoCanhoto();
        }
    }
    emitente();
    if (p > 1)
        cabecalhosColuna();
}

void Layout::executar() {
    continuo = d.FormularioContinuo;
    report::ImageControl img;
    if (TDFeReportFortes::CarregarLogo(img, d.Logo))
        logo = img.picture;
    if (!d.MarcadAgua.isEmpty() && QFileInfo(d.MarcadAgua).isFile())
        marca.load(d.MarcadAgua);
    colunas();

    novaPagina();
    // Title bands, page 1.
    destinatario();
    if (!n.Retirada.xLgr.isEmpty())
        local(QStringLiteral("INFORMAÇÕES DO LOCAL DE RETIRADA"), n.Retirada.xNome, n.Retirada.CNPJCPF,
              n.Retirada.IE, n.Retirada.xLgr, n.Retirada.nro, n.Retirada.xCpl, n.Retirada.xBairro,
              n.Retirada.CEP, n.Retirada.xMun, n.Retirada.UF, n.Retirada.fone);
    if (!n.Entrega.xLgr.isEmpty())
        local(QStringLiteral("INFORMAÇÕES DO LOCAL DE ENTREGA"), n.Entrega.xNome, n.Entrega.CNPJCPF,
              n.Entrega.IE, n.Entrega.xLgr, n.Entrega.nro, n.Entrega.xCpl, n.Entrega.xBairro, n.Entrega.CEP,
              n.Entrega.xMun, n.Entrega.UF, n.Entrega.fone);
    if (r.ExibeFatura)
        fatura();
    if (r.Duplicatas > 0)
        quadroCelulas(QStringLiteral("DUPLICATAS"), r.Duplicatas, r.DuplicatasOmitidas,
                      r.AlturaQuadroDuplicatas, true);
    if (r.Pagamentos > 0)
        quadroCelulas(QStringLiteral("PAGAMENTO"), r.Pagamentos, r.PagamentosOmitidos,
                      r.AlturaQuadroPagamentos, false);
    imposto();
    transporte();
    cabecalhosColuna();
    const double inicioItens = by;

    for (int i = 0; i < n.Det.Count(); ++i)
        item(i);
    if (!r.Continuacao.isEmpty())
        continuacao();

    // Page 1's footers at the bottom of its printable area; the watermark between items and footers.
    paginaAtual = 0;
    by = alturaUtil - alturaRodape();
    rodapes();
    if (!marca.isNull()) {
        const double meio = (inicioItens + (alturaUtil - alturaRodape())) / 2;
        by = 0;
        imagem((kLarguraBanda - 327) / 2, meio - 117, 327, 234, marca, true);
    }
    for (int p = 1; p < rep.pages.size(); ++p) {
        if (marca.isNull())
            break;
        paginaAtual = p;
        by = 0;
        imagem((kLarguraBanda - 327) / 2, alturaEmitente() + 300, 327, 234, marca, true);
    }
}

// ---- bands

void Layout::canhoto() {
    const double h = alturaCanhoto();
    const double divisao = d.ExibeResumoCanhoto ? 25 : 15;
    const QString frase = QStringLiteral("RECEBEMOS DE %1 OS PRODUTOS / SERVIÇOS CONSTANTES DA NOTA FISCAL "
                                         "INDICADO AO LADO")
                              .arg(d.ManterNomeImpresso(n.Emit.xNome, n.Emit.xFant));
    const double direita = 600;
    const bool barra = d.PosCanhotoLayout == TPosReciboLayout::prlBarra;
    if (!continuo) {
        caixa(0, 0, direita, h - 2);
        caixa(direita, 0, kLarguraBanda - direita, h - 2);
        linha(0, divisao, direita, divisao);
        linha(130, divisao, 130, h - 2);
    }
    const double wTexto = barra ? direita - 230 : direita - 4;
    texto(2, 1, wTexto, 12, frase, estilo(fLegenda, Qt::AlignLeft | Qt::AlignVCenter, true));
    if (!r.ResumoCanhoto.isEmpty())
        texto(2, 12, wTexto, 12, r.ResumoCanhoto, estilo(fLegenda, Qt::AlignLeft | Qt::AlignVCenter));
    if (barra)
        barras(direita - 225, 2, 222, divisao - 4, r.Chave);
    texto(2, divisao + 3, 126, 9, QStringLiteral("DATA DE RECEBIMENTO"), estilo(fLegenda, Qt::AlignLeft));
    texto(132, divisao + 3, direita - 134, 9, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"),
          estilo(fLegenda, Qt::AlignLeft));
    const auto centro = estilo(barra ? fDadoNegrito : fDado, Qt::AlignCenter);
    texto(direita, 2, kLarguraBanda - direita, 16, QStringLiteral("NF-e"), estilo(fDanfe, Qt::AlignCenter));
    texto(direita, 18, kLarguraBanda - direita, 16, r.Numero, centro);
    texto(direita, 34, kLarguraBanda - direita, 16, r.Serie, centro);
    by += h;
}

void Layout::divisaoCanhoto() {
    if (!continuo)
        for (double x = 0; x < kLarguraBanda; x += 8)
            linha(x, 6, qMin(kLarguraBanda, x + 4), 6);
    by += 12;
}

void Layout::emitente() {
    const double hCaixa = 132;
    const double xMeio = 290, xChave = 420;
    // Emitter box.
    if (!continuo) {
        caixa(0, 0, xMeio, hCaixa);
        texto(2, 1, xMeio - 4, 9, QStringLiteral("IDENTIFICAÇAO DO EMITENTE"),
              estilo(fLegenda, Qt::AlignLeft));
    }
    const QString nome = d.ManterNomeImpresso(n.Emit.xNome, n.Emit.xFant);
    const TenderEmit& e = n.Emit.EnderEmit;
    QStringList endereco;
    endereco << e.xLgr.trimmed() + numeroEndereco(e.nro) + QLatin1Char(' ') + e.xCpl.trimmed() +
                    QStringLiteral(" - ") + e.xBairro.trimmed() + QStringLiteral(" - CEP:") +
                    FormatarCEPDanfe(e.CEP) + QStringLiteral(" - ") + e.xMun + QStringLiteral(" - ") + e.UF;
    endereco << QStringLiteral("TEL: ") + FormatarFoneDanfe(e.fone);
    if (!d.Site.isEmpty())
        endereco << d.Site;
    if (!d.Email.isEmpty())
        endereco << d.Email;
    const bool fixo = d.TamanhoLogoHeight != 0 || d.TamanhoLogoWidth != 0;
    if (!continuo) {
        if (d.ExpandeLogoMarca && !fixo) {
            report::ImageControl img;
            img.picture = logo;
            img.left = 2;
            img.top = 14;
            img.width = 268 + 16;
            img.height = 101 + 14;
            TDFeReportFortes::AjustarLogo(img, d.ExpandeLogoMarcaConfig);
            imagem(img.left, img.top, img.width, img.height, logo, !img.stretched || img.scaled);
        } else if (fixo) {
            const double lw = d.TamanhoLogoWidth, lh = d.TamanhoLogoHeight;
            const QString linhaUnica = endereco.join(QStringLiteral(" - "));
            if (d.LogoemCima) {
                imagem((xMeio - lw) / 2, 4 + d.RecuoLogo, lw, lh, logo, true);
                const double yNome = 6 + d.RecuoLogo + lh + d.RecuoEmpresa;
                texto(4, yNome, xMeio - 8, 16, nome, estilo(fNome, Qt::AlignCenter, true));
                texto(4, yNome + 18 + d.RecuoEndereco, xMeio - 8, hCaixa - yNome - 20 - d.RecuoEndereco,
                      linhaUnica, estilo(fEndereco, Qt::AlignHCenter | Qt::AlignTop, true));
            } else {
                texto(4, 12 + d.RecuoEmpresa, xMeio - 8, 16, nome, estilo(fNome, Qt::AlignCenter, true));
                const double yLogo = 12 + 16 + 5 + d.RecuoLogo;
                imagem(4, yLogo, lw, lh, logo, true);
                texto(8 + lw, yLogo + d.RecuoEndereco, xMeio - 12 - lw, hCaixa - yLogo - 4 - d.RecuoEndereco,
                      linhaUnica, estilo(fEndereco, Qt::AlignLeft | Qt::AlignTop, true));
            }
        } else if (d.LogoemCima && !logo.isNull()) {
            imagem(8, 16, 258, 42, logo, true);
            texto(8, 58, 255, 28, nome, estilo(fNome, Qt::AlignCenter, true));
            texto(8, 80, 255, 50, endereco.join(QStringLiteral("\n")),
                  estilo(fEndereco, Qt::AlignHCenter | Qt::AlignTop, true));
        } else {
            const double xNome = logo.isNull() ? 4 : 94;
            if (!logo.isNull())
                imagem(4, 14, 86, 86, logo, true);
            texto(xNome, 12, xMeio - xNome - 4, 30, nome, estilo(fNome, Qt::AlignCenter, true));
            texto(xNome, 44, xMeio - xNome - 4, hCaixa - 44 - 15 + 12, endereco.join(QStringLiteral("\n")),
                  estilo(fEndereco, Qt::AlignHCenter | Qt::AlignTop, true));
        }
    }
    // Middle box.
    const double wm = xChave - xMeio;
    if (!continuo) {
        caixa(xMeio, 0, wm, hCaixa);
        texto(xMeio, 4, wm, 18, QStringLiteral("DANFE"), estilo(fDanfe, Qt::AlignCenter));
        texto(xMeio, 22, wm, 10, QStringLiteral("DOCUMENTO AUXILIAR DA"), estilo(fPortal, Qt::AlignCenter));
        texto(xMeio, 31, wm, 10, QStringLiteral("NOTA FISCAL ELETRÔNICA"), estilo(fPortal, Qt::AlignCenter));
        texto(xMeio + 8, 46, 70, 10, QStringLiteral("0 - ENTRADA"), estilo(fPortal, Qt::AlignLeft));
        texto(xMeio + 8, 56, 70, 10, QStringLiteral("1 - SAÍDA"), estilo(fPortal, Qt::AlignLeft));
        caixa(xMeio + 90, 46, 22, 20);
    }
    texto(xMeio + 90, 46, 22, 20, dfeConversao::tpNFToStr(n.Ide.tpNF), estilo(fDanfe, Qt::AlignCenter));
    texto(xMeio, 72, wm, 16, r.Numero, estilo(fNumero, Qt::AlignCenter));
    texto(xMeio, 88, wm, 16, r.Serie, estilo(fNumero, Qt::AlignCenter));
    contadores.append(qMakePair(paginaAtual, int(pagina().size())));
    texto(xMeio, 106, wm, 16, QStringLiteral("fl. "), estilo(fNumero, Qt::AlignCenter));

    // Key box: the status text behind the barcode.
    const double wc = kLarguraBanda - xChave;
    if (!continuo)
        caixa(xChave, 0, wc, hCaixa);
    if (!r.TextoStatus.isEmpty())
        texto(xChave + 2, 4, wc - 4, 40, r.TextoStatus,
              estilo(fStatus, Qt::AlignCenter, true, QColor(230, 150, 150)));
    barras(xChave + 14, 5, wc - 28, 38, r.Chave);
    if (!continuo) {
        linha(xChave, 47, kLarguraBanda, 47);
        linha(xChave, 76, kLarguraBanda, 76);
        texto(xChave + 2, 48, wc - 4, 9, QStringLiteral("CHAVE DE ACESSO"), estilo(fLegenda, Qt::AlignLeft));
    }
    // The key shrinks a point at a time until it fits the box.
    report::MemoControl memo;
    memo.font = fDadoNegrito;
    memo.lines = QStringList{r.ChaveFormatada};
    memo.clientWidth = int(wc - 10);
    TDFeReportFortes::DiminuirFonteSeNecessario(memo, 5);
    texto(xChave + 2, 57, wc - 4, 18, r.ChaveFormatada, estilo(memo.font, Qt::AlignCenter));
    if (r.ExibeLinhasPortal) {
        const QStringList portal = {QStringLiteral("Consulta de autenticidade no portal nacional da NF-e"),
                                    QStringLiteral("www.nfe.fazenda.gov.br/portal"),
                                    QStringLiteral("ou no site da Sefaz Autorizadora")};
        for (int i = 0; i < r.LinhasPortal; ++i)
            texto(xChave + 2, 80 + 14 * i, wc - 4, 14, portal[i], estilo(fPortal, Qt::AlignCenter));
    }
    if (!r.ChaveContingencia.isEmpty())
        barras(xChave + 14, 82, wc - 28, 40, r.ChaveContingencia);

    // Nature and protocol; registrations.
    campo(0, hCaixa, xChave, L, QStringLiteral("NATUREZA DE OPERAÇÃO"), n.Ide.natOp);
    if (r.ExibeProtocolo)
        campo(xChave, hCaixa, wc, L, r.LegendaProtocolo, r.ValorProtocolo, Qt::AlignHCenter);
    else
        caixa(xChave, hCaixa, wc, L);
    const double w3 = kLarguraBanda / 3;
    campo(0, hCaixa + L, w3, L, QStringLiteral("INSCRIÇÃO ESTADUAL"), n.Emit.IE);
    campo(w3, hCaixa + L, w3, L, QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIB."), n.Emit.IEST);
    campo(2 * w3, hCaixa + L, w3, L, QStringLiteral("CNPJ / CPF"), documento(d, n.Emit.CNPJCPF));
    by += alturaEmitente();
}

void Layout::destinatario() {
    const double h = 12 + 3 * L + 2;
    garantir(h);
    tituloCaixa(0, QStringLiteral("DESTINATÁRIO / REMETENTE"));
    const TDest& de = n.Dest;
    const QString doc = de.idEstrangeiro.isEmpty() ? documento(d, de.CNPJCPF) : de.idEstrangeiro;
    double y = 12;
    campo(0, y, 440, L, QStringLiteral("NOME / RAZÃO SOCIAL"), de.xNome);
    campo(440, y, 170, L, QStringLiteral("CNPJ / CPF"), doc, Qt::AlignHCenter);
    campo(610, y, 132, L, QStringLiteral("DATA DA EMISSÃO"), data(n.Ide.dEmi), Qt::AlignHCenter);
    y += L;
    const TEnderDest& e = de.EnderDest;
    const QString end =
        e.xLgr + numeroEndereco(e.nro) + (e.xCpl.isEmpty() ? QString() : QLatin1Char(' ') + e.xCpl);
    campo(0, y, 340, L, QStringLiteral("ENDEREÇO"), end);
    campo(340, y, 180, L, QStringLiteral("BAIRRO / DISTRITO"), e.xBairro);
    campo(520, y, 90, L, QStringLiteral("CEP"), FormatarCEPDanfe(e.CEP), Qt::AlignHCenter);
    campo(610, y, 132, L, QStringLiteral("DATA SAÍDA / ENTRADA"), data(n.Ide.dSaiEnt), Qt::AlignHCenter);
    y += L;
    QString hora;
    const QDateTime saida = versaoDe(n) < 3.0 ? n.Ide.hSaiEnt : n.Ide.dSaiEnt;
    if (saida.isValid() && !saida.isNull() && saida.time() != QTime(0, 0))
        hora = saida.time().toString(QStringLiteral("hh:mm:ss"));
    campo(0, y, 290, L, QStringLiteral("MUNICÍPIO"), e.xMun);
    campo(290, y, 150, L, QStringLiteral("FONE / FAX"), FormatarFoneDanfe(e.fone), Qt::AlignHCenter);
    campo(440, y, 40, L, QStringLiteral("UF"), e.UF, Qt::AlignHCenter);
    campo(480, y, 130, L, QStringLiteral("INSCRIÇÃO ESTADUAL"), de.IE, Qt::AlignHCenter);
    campo(610, y, 132, L, QStringLiteral("HORA DA SAÍDA"), hora, Qt::AlignHCenter);
    by += h;
}

void Layout::local(const QString& titulo, const QString& nome, const QString& doc, const QString& ie,
                   const QString& xLgr, const QString& nro, const QString& xCpl, const QString& bairro,
                   int cep, const QString& mun, const QString& uf, const QString& fone) {
    const double h = 12 + 3 * L + 2;
    garantir(h);
    tituloCaixa(0, titulo);
    double y = 12;
    campo(0, y, 440, L, QStringLiteral("NOME / RAZÃO SOCIAL"), nome);
    campo(440, y, 170, L, QStringLiteral("CNPJ / CPF"), documento(d, doc), Qt::AlignHCenter);
    campo(610, y, 132, L, QStringLiteral("INSCRIÇÃO ESTADUAL"), ie, Qt::AlignHCenter);
    y += L;
    const QString end =
        xLgr + numeroEndereco(nro) + (xCpl.isEmpty() ? QString() : QStringLiteral(" - ") + xCpl);
    campo(0, y, 440, L, QStringLiteral("ENDEREÇO"), end);
    campo(440, y, 200, L, QStringLiteral("BAIRRO / DISTRITO"), bairro);
    campo(640, y, 102, L, QStringLiteral("CEP"), FormatarCEPDanfe(cep), Qt::AlignHCenter);
    y += L;
    campo(0, y, 440, L, QStringLiteral("MUNICÍPIO"), mun);
    campo(440, y, 50, L, QStringLiteral("UF"), uf, Qt::AlignHCenter);
    campo(490, y, 252, L, QStringLiteral("TELEFONE / FAX"), FormatarFoneDanfe(fone), Qt::AlignHCenter);
    by += h;
}

void Layout::fatura() {
    const double h = 12 + L + 2;
    garantir(h);
    tituloCaixa(0, QStringLiteral("FATURA"));
    caixa(0, 12, kLarguraBanda, L);
    texto(2, 12, 258, L, r.CabecalhoFatura, estilo(fDadoNegrito, Qt::AlignLeft | Qt::AlignVCenter));
    const TFat& fat = n.Cobr.Fat;
    if (!fat.nFat.isEmpty()) {
        const double xs[] = {264, 439, 541, 652};
        const QString legendas[] = {QStringLiteral("NÚMERO"), QStringLiteral("VALOR ORIGINAL"),
                                    QStringLiteral("VALOR DESCONTO"), QStringLiteral("VALOR LÍQUIDO")};
        const QString valores[] = {fat.nFat, dinheiro(fat.vOrig), dinheiro(fat.vDesc), dinheiro(fat.vLiq)};
        for (int i = 0; i < 4; ++i) {
            const double w = (i < 3 ? xs[i + 1] : kLarguraBanda) - xs[i] - 2;
            texto(xs[i], 13, w, 9, legendas[i], estilo(fLegenda, Qt::AlignLeft));
            texto(xs[i], 21, w, L - 10, valores[i], estilo(fDado, Qt::AlignLeft | Qt::AlignBottom));
        }
    }
    by += h;
}

void Layout::quadroCelulas(const QString& titulo, int celulas, int omitidas, int alturaQuadro,
                           bool duplicatas) {
    const double h = alturaQuadro + 17 + (omitidas > 0 ? 12 : 0);
    garantir(h);
    tituloCaixa(0, titulo);
    const double y = 14;
    caixa(0, y, kLarguraBanda, alturaQuadro);
    const double wc = kLarguraBanda / 4;
    const auto leg = estilo(fLegenda, Qt::AlignLeft);
    QFont pequeno = fDado;
    pequeno.setPointSizeF(qMin(7.0, fDado.pointSizeF()));
    const auto valP = estilo(pequeno, Qt::AlignLeft | Qt::AlignVCenter);
    const auto valPD = estilo(pequeno, Qt::AlignRight | Qt::AlignVCenter);
    for (int c = 0; c < 4; ++c) {
        const double x = c * wc;
        if (c > 0)
            linha(x, y, x, y + alturaQuadro);
        if (duplicatas) {
            texto(x + 2, y + 1, 66, 9, QStringLiteral("Nº DUPLICATA"), leg);
            texto(x + 70, y + 1, 50, 9, QStringLiteral("VENC."), leg);
            texto(x + 122, y + 1, wc - 124, 9, QStringLiteral("VALOR"), estilo(fLegenda, Qt::AlignRight));
        } else {
            texto(x + 2, y + 1, 110, 9, QStringLiteral("DESCRIÇÃO"), leg);
            texto(x + 112, y + 1, wc - 114, 9, QStringLiteral("VALOR"), estilo(fLegenda, Qt::AlignRight));
        }
    }
    for (int k = 0; k < celulas; ++k) {
        const double x = (k % 4) * wc;
        const double yl = y + 12 + 13 * (k / 4);
        if (duplicatas) {
            const TDupCollectionItem& dup = n.Cobr.Dup[k];
            texto(x + 2, yl, 66, 13, dup.nDup, valP);
            texto(x + 70, yl, 52, 13, data(dup.dVenc), valP);
            texto(x + 122, yl, wc - 124, 13, dinheiro(dup.vDup), valPD);
        } else {
            const TpagCollectionItem& p = n.pag[k];
            texto(x + 2, yl, 110, 13, FormaPagamentoToDescricao(p.tPag, p.xPag), valP);
            texto(x + 112, yl, wc - 114, 13, dinheiro(p.vPag), valPD);
        }
    }
    if (omitidas > 0) {
        // Never drop an instalment or a payment silently: say how many and how much are not listed.
        Currency soma;
        const int total = duplicatas ? n.Cobr.Dup.Count() : n.pag.Count();
        for (int k = celulas; k < total; ++k)
            soma += duplicatas ? n.Cobr.Dup[k].vDup : n.pag[k].vPag;
        const QString oque = duplicatas ? (omitidas == 1 ? QStringLiteral("duplicata não listada")
                                                         : QStringLiteral("duplicatas não listadas"))
                                        : (omitidas == 1 ? QStringLiteral("pagamento não listado")
                                                         : QStringLiteral("pagamentos não listados"));
        texto(2, y + alturaQuadro + 1, kLarguraBanda - 4, 11,
              QStringLiteral("+ %1 %2 neste quadro (total R$ %3)").arg(omitidas).arg(oque, dinheiro(soma)),
              estilo(fDadoNegrito, Qt::AlignLeft | Qt::AlignVCenter));
    }
    by += h;
}

void Layout::imposto() {
    const double h = 12 + 2 * L + 2;
    garantir(h);
    tituloCaixa(0, QStringLiteral("CÁLCULO DO IMPOSTO"));
    const TICMSTot& t = n.Total.ICMSTot;
    const int dir = Qt::AlignRight;
    QList<QPair<QString, QString>> l1 = {{QStringLiteral("BASE DE CÁLCULO DO ICMS"), dinheiro(t.vBC)},
                                         {QStringLiteral("VALOR DO ICMS"), dinheiro(t.vICMS)},
                                         {QStringLiteral("BASE CÁLC. ICMS SUBST."), dinheiro(t.vBCST)},
                                         {QStringLiteral("VALOR DO ICMS SUBST."), dinheiro(t.vST)}};
    if (r.ExibeTributos)
        l1.append({QStringLiteral("VALOR APROX. DOS TRIBUTOS"), dinheiro(t.vTotTrib)});
    l1.append({QStringLiteral("VALOR TOTAL DOS PRODUTOS"), dinheiro(t.vProd)});
    const QList<QPair<QString, QString>> l2 = {{QStringLiteral("VALOR DO FRETE"), dinheiro(t.vFrete)},
                                               {QStringLiteral("VALOR DO SEGURO"), dinheiro(t.vSeg)},
                                               {QStringLiteral("DESCONTO"), dinheiro(t.vDesc)},
                                               {QStringLiteral("OUTRAS DESP. ACESS."), dinheiro(t.vOutro)},
                                               {QStringLiteral("VALOR DO IPI"), dinheiro(t.vIPI)},
                                               {QStringLiteral("VALOR TOTAL DA NOTA"), dinheiro(t.vNF)}};
    double y = 12;
    using Linha = QList<QPair<QString, QString>>;
    for (const Linha* lin : std::initializer_list<const Linha*>{&l1, &l2}) {
        const double w = kLarguraBanda / lin->size();
        for (int i = 0; i < lin->size(); ++i)
            campo(i * w, y, w, L, (*lin)[i].first, (*lin)[i].second, dir);
        y += L;
    }
    by += h;
}

void Layout::transporte() {
    const int volumes = qMax(1, n.Transp.Vol.Count());
    const double h = 12 + (2 + volumes) * L + 2;
    garantir(h);
    tituloCaixa(0, QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"));
    const TTransporta& tr = n.Transp.Transporta;
    double y = 12;
    campo(0, y, 252, L, QStringLiteral("RAZÃO SOCIAL"), tr.xNome);
    campo(252, y, 130, L, QStringLiteral("FRETE POR CONTA"), modFreteToDesStr(n.Transp.modFrete, [&] {
              bool ok = false;
              const TpcnVersaoDF v = DblToVersaoDF(ok, versaoDe(n));
              return ok ? v : TpcnVersaoDF::ve400;
          }()));
    campo(382, y, 90, L, QStringLiteral("CÓDIGO ANTT"), n.Transp.veicTransp.RNTC, Qt::AlignHCenter);
    campo(472, y, 90, L, QStringLiteral("PLACA DO VEÍCULO"), n.Transp.veicTransp.placa, Qt::AlignHCenter);
    campo(562, y, 40, L, QStringLiteral("UF"), n.Transp.veicTransp.UF, Qt::AlignHCenter);
    campo(602, y, 140, L, QStringLiteral("CNPJ / CPF"), documento(d, tr.CNPJCPF), Qt::AlignHCenter);
    y += L;
    campo(0, y, 382, L, QStringLiteral("ENDEREÇO"), tr.xEnder);
    campo(382, y, 180, L, QStringLiteral("MUNICÍPIO"), tr.xMun);
    campo(562, y, 40, L, QStringLiteral("UF"), tr.UF, Qt::AlignHCenter);
    campo(602, y, 140, L, QStringLiteral("INSCRIÇÃO ESTADUAL"), tr.IE, Qt::AlignHCenter);
    y += L;
    const double xs[] = {0, 110, 252, 382, 502, 622, kLarguraBanda};
    const QString legendas[] = {QStringLiteral("QUANTIDADE"),      QStringLiteral("ESPÉCIE"),
                                QStringLiteral("MARCA"),           QStringLiteral("NUMERAÇÃO"),
                                QStringLiteral("PESO BRUTO (Kg)"), QStringLiteral("PESO LÍQUIDO (Kg)")};
    for (int v = 0; v < volumes; ++v) {
        QString valores[6];
        if (v < n.Transp.Vol.Count()) {
            const TVolCollectionItem& vol = n.Transp.Vol[v];
            if (vol.qVol > 0)
                valores[0] = QString::number(vol.qVol);
            valores[1] = vol.esp;
            valores[2] = vol.marca;
            valores[3] = vol.nVol;
            if (vol.pesoB > Currency())
                valores[4] = FormatFloatBr(vol.pesoB, QStringLiteral(",0.000"));
            if (vol.pesoL > Currency())
                valores[5] = FormatFloatBr(vol.pesoL, QStringLiteral(",0.000"));
        }
        for (int i = 0; i < 6; ++i)
            campo(xs[i], y, xs[i + 1] - xs[i], L, legendas[i], valores[i],
                  i == 0 || i >= 4 ? Qt::AlignRight : Qt::AlignLeft);
        y += L;
    }
    by += h;
}

void Layout::cabecalhosColuna() {
    if (!r.FaixaCancelada.isEmpty()) {
        fundo(0, 1, kLarguraBanda, 26, QColor(128, 128, 128));
        texto(0, 1, kLarguraBanda, 26, r.FaixaCancelada,
              estilo(fCancelada, Qt::AlignCenter, false, QColor(235, 235, 235)));
        by += 30;
    }
    if (!r.TextoContingencia.isEmpty()) {
        caixa(0, 1, kLarguraBanda, 28);
        texto(2, 2, kLarguraBanda - 4, 13, r.TextoContingencia, estilo(fDadoNegrito, Qt::AlignCenter));
        texto(2, 15, kLarguraBanda - 4, 13, r.LinhaContingencia, estilo(fLegenda, Qt::AlignCenter));
        by += 30;
    }
    const bool primeira = paginaAtual == 0;
    if (primeira || n.Det.Count() > 0)
        cabecalhoItens(!primeira);
}

void Layout::cabecalhoItens(bool continuacao) {
    const double h = 12 + 24 + 2;
    tituloCaixa(0, continuacao ? QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS")
                               : QStringLiteral("DADOS DO PRODUTO / SERVIÇOS"));
    const double y = 12;
    caixa(0, y, kLarguraBanda, 24);
    const auto tit = estilo(fLegenda, Qt::AlignCenter, true);
    const bool simples = n.Emit.CRT == TpcnCRT::crtSimplesNacional || n.Emit.CRT == TpcnCRT::crtMEI;
    const double wCod = div[1] - div[0];
    const double wDesc = div[2] - div[1];
    QStringList titulos;
    titulos << (wCod < 114 ? QStringLiteral("CÓDIGO DO PROD. / SERV.")
                           : QStringLiteral("CÓDIGO DO PRODUTO / SERVIÇO"))
            << (wDesc < 73 ? QStringLiteral("DESCR. PROD. / SERV.")
                           : QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇO"))
            << QStringLiteral("NCM / SH")
            << (simples ? QStringLiteral("CSOSN\n/ CST") : QStringLiteral("CST")) << QStringLiteral("CFOP")
            << QStringLiteral("UNID.");
    const double wq = div[7] - div[6], wu = div[8] - div[7], wt = div[9] - div[8];
    titulos << (wq < 48 ? QStringLiteral("QUANT.") : QStringLiteral("QUANTIDADE"))
            << (wu < 62 ? QStringLiteral("VALOR\nUNITÁRIO") : QStringLiteral("VALOR UNITÁRIO"))
            << (wt < 53 ? QStringLiteral("VALOR\nTOTAL") : QStringLiteral("VALOR TOTAL"));
    if (r.ColunaDesconto)
        titulos << QStringLiteral("DESCONTO");
    titulos << QStringLiteral("BASE\nCÁLC. ICMS") << QStringLiteral("VALOR\nI.C.M.S.")
            << QStringLiteral("VALOR\nI.P.I.");
    const int nAliq = int(div.size()) - 3;
    for (int i = 0; i < titulos.size(); ++i) {
        if (i > 0)
            linha(div[i], y, div[i], y + 24);
        texto(div[i] + 1, y + 1, div[i + 1] - div[i] - 2, 22, titulos[i], tit);
    }
    // Rates: one caption over two columns.
    linha(div[nAliq], y, div[nAliq], y + 24);
    linha(div[nAliq + 1], y + 12, div[nAliq + 1], y + 24);
    linha(div[nAliq], y + 12, kLarguraBanda, y + 12);
    texto(div[nAliq], y + 1, kLarguraBanda - div[nAliq], 11, QStringLiteral("ALÍQUOTAS"), tit);
    texto(div[nAliq], y + 12, div[nAliq + 1] - div[nAliq], 12, QStringLiteral("ICMS"), tit);
    texto(div[nAliq + 1], y + 12, kLarguraBanda - div[nAliq + 1], 12, QStringLiteral("IPI"), tit);
    by += h;
}

void Layout::item(int i) {
    const TDetCollectionItem& det = n.Det[i];
    const TProd& p = det.Prod;
    const TImposto& imp = det.Imposto;
    QStringList v;
    v << d.ManterCodigo(p.cEAN, p.cProd);
    v << d.ManterXProd(n, i);
    v << p.NCM;
    v << (imp.ISSQN.cListServ.isEmpty()
              ? dfeConversao::OrigToStr(imp.ICMS.orig) + d.ManterCst(n.Emit.CRT, imp.ICMS.CSOSN, imp.ICMS.CST)
              : QString());
    v << p.CFOP;
    const bool tributavel = d.ImprimeValor == TImprimirUnidQtdeValor::iuTributavel;
    const bool ambos = d.ImprimeValor == TImprimirUnidQtdeValor::iuComercialETributavel && p.uCom != p.uTrib;
    if (ambos) {
        v << d.ManterUnidades(p.uCom, p.uTrib) << d.ManterQuantidades(p.qCom, p.qTrib)
          << d.ManterValoresUnitarios(p.vUnCom, p.vUnTrib);
    } else if (tributavel) {
        v << p.uTrib << d.FormatarQuantidade(p.qTrib) << d.FormatarValorUnitario(p.vUnTrib);
    } else {
        v << p.uCom << d.FormatarQuantidade(p.qCom) << d.FormatarValorUnitario(p.vUnCom);
    }
    v << dinheiro(p.vProd);
    if (r.ColunaDesconto)
        v << dinheiro(p.vDesc);
    v << dinheiro(imp.ICMS.vBC) << dinheiro(imp.ICMS.vICMS) << dinheiro(imp.IPI.vIPI)
      << dinheiro(imp.ICMS.pICMS) << dinheiro(imp.IPI.pIPI);

    // The description (and any text with line breaks) grows the line.
    const double base = d.EspacoEntreProdutos >= 13 ? d.EspacoEntreProdutos : 12;
    const double lh = report::lineHeight(fItem);
    QList<QStringList> linhas;
    int maxLinhas = 1;
    for (int c = 0; c < v.size(); ++c) {
        const double w = c == 1 ? div[2] - div[1] - 5 : div[c + 1] - div[c] - 3;
        QStringList ls = (c == 1 || v[c].contains(QLatin1Char('\n'))) ? report::wrapText(v[c], fItem, w)
                                                                      : QStringList{v[c]};
        maxLinhas = qMax(maxLinhas, int(ls.size()));
        linhas << ls;
    }
    const double h = qMax(base, maxLinhas * lh + 2);
    const QString infAd = d.ExibeInforAdicProduto == TinfAdcProd::infSeparadamente
                              ? [&] {
                                    QString t = det.infAdProd.trimmed();
                                    t.replace(d.CaractereQuebraDeLinha(), QStringLiteral("\n"));
                                    return t;
                                }()
                              : QString();
    QStringList linhasInf =
        infAd.isEmpty() ? QStringList() : report::wrapText(infAd, fItem, kLarguraBanda - 6);
    const double hInf = linhasInf.isEmpty() ? 0 : linhasInf.size() * lh + 2;
    garantir(h + hInf);
    if (d.AlternaCoresProdutos && i % 2 == 1)
        fundo(0, 0, kLarguraBanda, h, f.fpCorDestaqueProdutos);
    for (int c = 0; c < v.size(); ++c) {
        const int alin = c <= 1 ? Qt::AlignLeft : (c <= 5 ? Qt::AlignHCenter : Qt::AlignRight);
        const double x = c == 1 ? div[1] + 2 : div[c] + 1;
        const double w = c == 1 ? div[2] - div[1] - 5 : div[c + 1] - div[c] - 2;
        texto(x, 1, w, h - 1, linhas[c].join(QLatin1Char('\n')), estilo(fItem, alin | Qt::AlignTop));
    }
    const int nAliq = int(div.size()) - 3;
    for (int c = 0; c <= nAliq + 1; ++c)
        linha(div[c], 0, div[c], h + hInf);
    linha(kLarguraBanda, 0, kLarguraBanda, h + hInf);
    if (hInf > 0)
        texto(3, h, kLarguraBanda - 6, hInf, linhasInf.join(QLatin1Char('\n')),
              estilo(fItem, Qt::AlignLeft | Qt::AlignTop));
    linha(0, h + hInf, kLarguraBanda, h + hInf);
    by += h + hInf;
}

void Layout::continuacao() {
    // After the items, on a new page unless page 1 may hold it.
    if (rep.pages.size() == 1 && !d.ImprimeContinuacaoDadosAdicionaisPrimeiraPagina)
        novaPagina();
    const QStringList linhas = report::wrapText(r.Continuacao, fInfo, 673 - 6);
    const double lh = report::lineHeight(fInfo);
    int k = 0;
    while (k < linhas.size()) {
        if (!cabe(14 + lh + 6))
            novaPagina();
        const int cabem = qMax(1, int((limite - by - 14 - 6) / lh));
        const QStringList parte = linhas.mid(k, cabem);
        const double hm = parte.size() * lh;
        tituloCaixa(0, QStringLiteral("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES"));
        caixa(0, 13, 677, hm + 4);
        texto(2, 14, 673, hm + 2, parte.join(QLatin1Char('\n')), estilo(fInfo, Qt::AlignLeft | Qt::AlignTop));
        by += 13 + hm + 6;
        k += int(parte.size());
    }
}

double Layout::alturaRodape() const {
    double h = 12 + 130 + 12;
    if (r.ExibeISSQN)
        h += 12 + L + 2;
    if (d.PosCanhoto == TPosRecibo::prRodape)
        h += 12 + alturaCanhoto();
    return h;
}

void Layout::rodapes() {
    if (r.ExibeISSQN)
        issqn();
    dadosAdicionais();
    if (d.PosCanhoto == TPosRecibo::prRodape) {
        divisaoCanhoto();
        canhoto();
    }
}

void Layout::issqn() {
    tituloCaixa(0, QStringLiteral("CÁLCULO DO ISSQN"));
    const TISSQNtot& t = n.Total.ISSQNtot;
    const double w = kLarguraBanda / 4;
    campo(0, 12, w, L, QStringLiteral("INSCRIÇÃO MUNICIPAL"), n.Emit.IM);
    campo(w, 12, w, L, QStringLiteral("VALOR TOTAL DOS SERVIÇOS"), dinheiro(t.vServ), Qt::AlignRight);
    campo(2 * w, 12, w, L, QStringLiteral("BASE DE CÁLCULO DO ISSQN"), dinheiro(t.vBC), Qt::AlignRight);
    campo(3 * w, 12, w, L, QStringLiteral("VALOR DO ISSQN"), dinheiro(t.vISS), Qt::AlignRight);
    by += 12 + L + 2;
}

void Layout::dadosAdicionais() {
    tituloCaixa(0, QStringLiteral("DADOS ADICIONAIS"));
    const double y = 12;
    caixa(0, y, 472, 130);
    caixa(472, y, kLarguraBanda - 472, 130);
    texto(2, y + 1, 200, 9, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), estilo(fLegenda, Qt::AlignLeft));
    texto(474, y + 1, 200, 9, QStringLiteral("RESERVADO AO FISCO"), estilo(fLegenda, Qt::AlignLeft));
    if (!r.AvisoGrande.isEmpty())
        texto(10, y + 30, 452, 70, r.AvisoGrande,
              estilo(fAviso, Qt::AlignCenter, true, QColor(200, 200, 200)));
    texto(4, y + 9, 458, 120,
          report::wrapText(r.InformacoesComplementares, fInfo, 458 - 8).join(QLatin1Char('\n')),
          estilo(fInfo, Qt::AlignLeft | Qt::AlignTop));
    texto(476, y + 9, 261, 120, n.procNFe.xMsg, estilo(fInfo, Qt::AlignLeft | Qt::AlignTop, true));
    QFont rod = fLegenda;
    texto(0, y + 131, 450, 10, r.LinhaImpressao, estilo(rod, Qt::AlignLeft | Qt::AlignVCenter));
    texto(450, y + 131, kLarguraBanda - 450, 10, r.Sistema, estilo(rod, Qt::AlignRight | Qt::AlignVCenter));
    by += 12 + 130 + 12;
}

} // namespace

report::PreparedReport TfrlDANFeRLRetrato::Preparar() {
    InicializarDados();
    report::PreparedReport rep;
    rep.name = m_dados.Chave;
    Layout layout(*this, m_dados, rep);
    layout.executar();
    // Page counters: "fl. page/pages" of this document.
    const int total = rep.pageCount();
    for (const auto& [pagina, item] : layout.contadores)
        rep.pages[pagina][item].text = QStringLiteral("fl. %1/%2").arg(pagina + 1).arg(total);
    return rep;
}

} // namespace ortaga::fiscal::danfe
