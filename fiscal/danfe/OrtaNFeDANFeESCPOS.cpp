#include "OrtaNFeDANFeESCPOS.h"

#include "OrtaDFeUtil.h"
#include "OrtaNFeNotasFiscais.h"
#include "OrtaUtil.h"
#include "TextoImpressao.h"
#include "ufuncoes.h"

namespace ortaga::fiscal::danfe {

using namespace ortaga::fiscal::nfe;
using pos::TOrtaPosDirecao;

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Private-use stand-ins for the characters of outside text that mean something to the receipt.
constexpr char16_t kMenor = 0xE03C;
constexpr char16_t kMaior = 0xE03E;
constexpr char16_t kBarra = 0xE07C;

QString juntarLinhas(const QStringList& linhas) {
    return linhas.join(CRLF);
}

QString endereco(const QStringList& partes) {
    QStringList l;
    for (const QString& s : partes)
        l << s.trimmed();
    return l.join(QLatin1Char(' ')).trimmed();
}

QString cep(int valor) {
    return valor > 0 ? FormatarCEP(QStringLiteral("%1").arg(valor, 8, 10, QLatin1Char('0'))) : QString();
}

} // namespace

QString DadoRecibo(const QString& texto) {
    QString r = texto;
    for (QChar& c : r) {
        switch (c.unicode()) {
        case u'<':
            c = QChar(kMenor);
            break;
        case u'>':
            c = QChar(kMaior);
            break;
        case u'|':
            c = QChar(kBarra);
            break;
        case kMenor:
        case kMaior:
        case kBarra:
            c = QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
    return r;
}

QString FinalizarPeca(const QString& peca) {
    const bool limpa = std::none_of(peca.cbegin(), peca.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return u == kMenor || u == kMaior || u == kBarra || (u < 32 && u != 9 && u != 10 && u != 13);
    });
    if (limpa)
        return peca;
    QString r;
    r.reserve(peca.size() + 16);
    qsizetype i = 0;
    const qsizetype n = peca.size();
    while (i < n) {
        if (peca.at(i) == QLatin1Char('<')) {
            const qsizetype fim = peca.indexOf(QLatin1Char('>'), i);
            const qsizetype ate = fim < 0 ? n : fim + 1;
            r += QStringView(peca).mid(i, ate - i);
            i = ate;
            continue;
        }
        qsizetype j = i;
        bool marcado = false;
        while (j < n && peca.at(j) != QLatin1Char('<')) {
            const char16_t u = peca.at(j).unicode();
            marcado = marcado || u == kMenor || u == kMaior || u == kBarra ||
                      (u < 32 && u != 9 && u != 10 && u != 13);
            ++j;
        }
        if (!marcado) {
            r += QStringView(peca).mid(i, j - i);
        } else {
            QString t = peca.mid(i, j - i);
            for (QChar& c : t) {
                if (c.unicode() == kMenor)
                    c = QLatin1Char('<');
                else if (c.unicode() == kMaior)
                    c = QLatin1Char('>');
                else if (c.unicode() == kBarra)
                    c = QLatin1Char('|');
            }
            r += pos::OrtaEscaparTags(t);
        }
        i = j;
    }
    return r;
}

// ---- settings read from the printer

pos::TOrtaPosPrinter& TOrtaNFeDANFeESCPOS::impressora() const {
    if (!PosPrinter)
        throw EOrtaNFeException(QStringLiteral("Componente PosPrinter não associado"));
    return *PosPrinter;
}

int TOrtaNFeDANFeESCPOS::C() const {
    return SuportaCondensado ? impressora().ColunasFonteCondensada() : impressora().ColunasFonteNormal;
}

int TOrtaNFeDANFeESCPOS::N() const {
    return impressora().ColunasFonteNormal;
}

bool TOrtaNFeDANFeESCPOS::lateral() const {
    return SuportaCondensado && impressora().Colunas() >= 48 &&
           !impressora().TagsNaoSuportadas().contains(QByteArray("<mp>"));
}

void TOrtaNFeDANFeESCPOS::ativar() {
    impressora().Ativar();
}

const TNFe& TOrtaNFeDANFeESCPOS::documento(const TNFe* nfe, bool) const {
    if (nfe)
        return *nfe;
    if (!OrtaNFe())
        throw EOrtaNFeException(QStringLiteral("Componente OrtaNFe não atribuído"));
    // An empty collection is refused with a clear message, for the receipt as for the cancellation.
    if (OrtaNFe()->NotasFiscais().Count() == 0)
        throw EOrtaNFeException(QStringLiteral("XML da NFe não informado, obrigatório para o modelo ESCPOS"));
    return OrtaNFe()->NotasFiscais()[0].NFe();
}

void TOrtaNFeDANFeESCPOS::imprimir(const QStringList& pecas) {
    pos::TOrtaPosPrinter& p = impressora();
    for (const QString& s : pecas)
        p.AdicionarLinhaBuffer(s);
    p.Imprimir(QString(), false, true, true, NumCopias());
}

// ---- print operations

void TOrtaNFeDANFeESCPOS::ImprimirDANFE(const TNFe* nfe) {
    if (NFeCancelada) {
        ImprimirDANFECancelado(nfe);
        return;
    }
    ativar();
    imprimir(MontarDANFE(nfe));
}

void TOrtaNFeDANFeESCPOS::ImprimirDANFECancelado(const TNFe* nfe) {
    ativar();
    imprimir(MontarDANFECancelado(nfe));
}

QString TOrtaNFeDANFeESCPOS::DadosQRCode(const TNFe& nfe) {
    QString q = nfe.infNFeSupl.qrCode.trimmed();
    if (q.isEmpty()) {
        if (!OrtaNFe())
            throw EOrtaNFeException(QStringLiteral("Componente OrtaNFe não atribuído"));
        q = OrtaNFe()->GetURLQRCode(nfe);
    }
    // The content sits inside the QR tag block: no character of it may close that block.
    QString r;
    r.reserve(q.size());
    for (QChar c : q) {
        if (c == QLatin1Char('<'))
            r += QStringLiteral("%3C");
        else if (c == QLatin1Char('>'))
            r += QStringLiteral("%3E");
        else if (c.unicode() >= 32)
            r += c;
    }
    return r;
}

QStringList TOrtaNFeDANFeESCPOS::MontarDANFE(const TNFe* doc) {
    impressora();
    const TNFe& n = documento(doc, false);
    QStringList p;
    cabecalho(n, p);
    titulo(n, p);
    itens(n, p);
    totais(n, p);
    pagamentos(n, p);
    consultaChave(n, p);
    const QString qr = DadosQRCode(n);
    if (ImprimeQRCodeLateral && lateral()) {
        p << QStringLiteral(" ");
        QStringList y{QString()};
        for (const QString& bloco : {blocoConsumidor(n, true), blocoIdentificacao(n, true), mensagemFiscal(n),
                                     blocoContingencia(n, ' ', true)})
            if (!bloco.isEmpty())
                y << bloco.split(CRLF);
        pos::TOrtaPosPrinter& imp = impressora();
        const int q = imp.CalcularAlturaQRCodeAlfaNumM(qr.toUtf8());
        const int h = qMax(imp.CalcularAlturaTexto(int(y.size())), q);
        const int e = qMax(0, 270 - q / 2) / 2;
        p << QStringLiteral("<mp>") +
                 imp.ConfigurarRegiaoModoPagina(e, 0, h, 270 - e, TOrtaPosDirecao::dirEsquerdaParaDireita) +
                 blocoQRCode(n, qr, false);
        p << imp.ConfigurarRegiaoModoPagina(270, 0, h, 325, TOrtaPosDirecao::dirEsquerdaParaDireita) +
                 juntarLinhas(y) + CRLF + QStringLiteral("</mp>");
    } else {
        p << blocoConsumidor(n, false) << blocoIdentificacao(n, false);
        const QString msg = mensagemFiscal(n);
        if (!msg.trimmed().isEmpty())
            p << msg;
        const QString cont = blocoContingencia(n, ' ', false);
        if (!cont.trimmed().isEmpty())
            p << cont;
        p << blocoQRCode(n, qr, false);
    }
    mensagensContribuinte(n, p);
    tributos(n, p);
    rodape(p);
    for (QString& s : p)
        s = FinalizarPeca(s);
    return p;
}

// ---- A. header

void TOrtaNFeDANFeESCPOS::cabecalho(const TNFe& n, QStringList& p) const {
    pos::TOrtaPosPrinter& imp = impressora();
    const TEmit& e = n.Emit;
    const TenderEmit& a = e.EnderEmit;
    const QString c = T();
    const QString cnpj = DadoRecibo(FormatarCNPJCPF(e.CNPJCPF));
    const QString ie = DadoRecibo(FormatarInscEstadual(e.IE, a.UF));
    const QString fone = DadoRecibo(FormatarFone(a.fone));
    const QString xFant = DadoRecibo(e.xFant.trimmed());
    const QString logo = imp.ValidaLogoBmp(Logo) ? QStringLiteral("<bmp>") + Logo + QStringLiteral("</bmp>")
                                                 : QStringLiteral("</lf></logo>");
    if (ImprimeLogoLateral && lateral()) {
        QString x = c;
        if (!xFant.isEmpty() && ImprimeNomeFantasia)
            x += QuebraLinhas(QStringLiteral("<n>") + xFant + QStringLiteral(" </n>"), C() / 2);
        x += QuebraLinhas(QStringLiteral("<n>") + DadoRecibo(e.xNome) + QStringLiteral("</n> CNPJ:") + cnpj +
                              QStringLiteral(" IE:") + ie,
                          C() / 2) +
             CRLF;
        QString end = a.xLgr.trimmed();
        if (!a.nro.trimmed().isEmpty())
            end += QStringLiteral(", ") + a.nro.trimmed();
        end += QLatin1Char(' ');
        if (!a.xCpl.trimmed().isEmpty())
            end += a.xCpl.trimmed() + QLatin1Char(' ');
        if (!a.xBairro.trimmed().isEmpty())
            end += a.xBairro.trimmed() + QLatin1Char(' ');
        end += a.xMun.trimmed() + QLatin1Char('-') + a.UF.trimmed() + QLatin1Char(' ');
        end = DadoRecibo(end);
        if (!a.fone.trimmed().isEmpty())
            end += QStringLiteral("<n>") + fone + QStringLiteral("</n>");
        x += QuebraLinhas(end.trimmed(), C() / 2);
        const int h = qMax(imp.CalcularAlturaTexto(int(x.count(CRLF)) + 1), 250);
        p << QStringLiteral("</zera><mp>") +
                 imp.ConfigurarRegiaoModoPagina(0, 0, h, 270, TOrtaPosDirecao::dirEsquerdaParaDireita);
        p << logo;
        p << imp.ConfigurarRegiaoModoPagina(270, 0, h, 325, TOrtaPosDirecao::dirEsquerdaParaDireita) + x +
                 QStringLiteral("</mp>");
        return;
    }
    p << QStringLiteral("</zera></ce>") + logo;
    if (!xFant.isEmpty() && ImprimeNomeFantasia)
        p << QStringLiteral("</ce>") + c + QStringLiteral("<n>") + xFant + QStringLiteral("</n>");
    p << QStringLiteral("</ce>") + c +
             QuebraLinhas(QStringLiteral("CNPJ: ") + cnpj + QStringLiteral(" <n>") + DadoRecibo(e.xNome) +
                              QStringLiteral("</n>"),
                          C());
    p << c + QuebraLinhas(DadoRecibo(a.xLgr.trimmed() + QStringLiteral(", ") + a.nro.trimmed() +
                                     QLatin1Char(' ') + a.xCpl.trimmed() + QLatin1Char(' ') +
                                     a.xBairro.trimmed() + QLatin1Char(' ') + a.xMun.trimmed() +
                                     QLatin1Char('-') + a.UF.trimmed() + QLatin1Char(' ') + cep(a.CEP)),
                          C());
    if (a.fone.isEmpty())
        p << QStringLiteral("</ce></fn>") + c + QStringLiteral("I.E.: ") + ie;
    else
        p << QStringLiteral("</ce></fn>") + c +
                 QuebraLinhas(QStringLiteral("Fone:<n>") + fone + QStringLiteral("</n> I.E.:") + ie, C());
}

// ---- B. title

void TOrtaNFeDANFeESCPOS::titulo(const TNFe& n, QStringList& p) const {
    p << QStringLiteral("</ce>") + T() + QStringLiteral("<n>") +
             QuebraLinhas(QStringLiteral("Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"), C()) +
             QStringLiteral("</n>");
    const QString k = blocoContingencia(n, QLatin1Char('='), false);
    if (!k.trimmed().isEmpty())
        p << k;
}

// ---- C. items

void TOrtaNFeDANFeESCPOS::itens(const TNFe& n, QStringList& p) const {
    if (!ImprimeItens)
        return;
    const QString c = T();
    const int cols = C();
    p << QStringLiteral("</ae>") + c +
             PadSpace(QStringLiteral("#|Código|Descrição|Qtde|Un|Valor unit.|Valor total"), cols);
    for (int i = 0; i < n.Det.Count(); ++i) {
        const TProd& pr = n.Det[i].Prod;
        const QString num = IntToStrZero(pr.nItem, 3);
        const QString codigo = DadoRecibo(ManterCodigo(pr.cEAN, pr.cProd));
        QString d = DadoRecibo(ManterXProd(n, i));
        const QString q = FormatarQuantidade(pr.qCom, false);
        const QString u = DadoRecibo(pr.uCom.trimmed());
        const QString v = FormatarValorUnitario(pr.vUnCom);
        const QString total = FormatFloatBr(pr.vProd);
        if (ImprimeEmUmaLinha) {
            const QString marca = QStringLiteral("[DesProd]");
            QString l = num + QLatin1Char(' ') + codigo + QLatin1Char(' ') + marca + QLatin1Char(' ') + q +
                        QLatin1Char(' ') + u + QStringLiteral(" X ") + v + QLatin1Char(' ') + total;
            const int posMarca = int(l.indexOf(marca));
            QString resto;
            const int quebra = int(d.indexOf(CRLF));
            if (quebra >= 0) {
                resto = d.mid(quebra + 2);
                d = d.left(quebra);
            }
            const int w = cols - int(l.size()) + int(marca.size());
            l.replace(marca, PadRight(d.left(qMax(w, 0)), w));
            if (!resto.isEmpty())
                l += CRLF + QString(posMarca, QLatin1Char(' ')) + resto;
            p << QStringLiteral("</ae>") + c + l;
        } else {
            p << QStringLiteral("</ae>") + c + num + QLatin1Char(' ') + codigo + QLatin1Char(' ') + d;
            QString l;
            if (cols < 48)
                l = q + QLatin1Char('|') + u + QStringLiteral(" X ") + v + QLatin1Char('|') + total;
            else
                l = PadRight(q, 15) + QLatin1Char(' ') + PadRight(u, 6) + QStringLiteral(" X ") +
                    PadRight(v, 13) + QLatin1Char('|') + total;
            p << QStringLiteral("</ae>") + c + PadSpace(l, cols);
        }
        if (ImprimeDescAcrescItem) {
            const Currency liq = CalcularValorLiquidoItem(n, i);
            const Currency desc = CalcularValorDescontoItem(n, i);
            const Currency acr = pr.vSeg + pr.vOutro;
            const Currency fr = pr.vFrete;
            const QString valorLiq = QLatin1Char('|') + FormatFloatBr(liq);
            const QString prefixo = QStringLiteral("</ae>") + c + QStringLiteral("</ae>") + c;
            if (desc > Currency())
                p << prefixo + PadSpace(QStringLiteral("Desconto ") +
                                            PadLeft(FormatFloatBr(desc, QStringLiteral("-,0.00")), 15) +
                                            (acr + fr > Currency() ? QString() : valorLiq),
                                        cols);
            if (fr > Currency())
                p << prefixo + PadSpace(QStringLiteral("Frete ") +
                                            PadLeft(FormatFloatBr(fr, QStringLiteral("+,0.00")), 15) +
                                            (acr > Currency() ? QString() : valorLiq),
                                        cols);
            if (acr > Currency())
                p << prefixo +
                         PadSpace(QStringLiteral("Acréscimo ") +
                                      PadLeft(FormatFloatBr(acr, QStringLiteral("+,0.00")), 15) + valorLiq,
                                  cols);
        }
        if (ExibeInforAdicProduto == TinfAdcProd::infSeparadamente && !n.Det[i].infAdProd.trimmed().isEmpty())
            p << c + DadoRecibo(n.Det[i].infAdProd);
    }
}

// ---- D. totals

void TOrtaNFeDANFeESCPOS::totais(const TNFe& n, QStringList& p) const {
    const QString c = T();
    const int cols = C();
    const bool enfase = cols >= 46;
    const QString e1 = enfase ? QStringLiteral("<e>") : QString();
    const QString e2 = enfase ? QStringLiteral("</e>") : QString();
    const int divisor = enfase ? 2 : 1;
    const QString s = ImprimeDescAcrescItem ? QStringLiteral(" total") : QString();
    const TICMSTot& t = n.Total.ICMSTot;
    const bool ajustes = t.vDesc > Currency() ||
                         (t.vICMSDeson > Currency() && ExibeICMSDesoneradoComoDesconto) ||
                         t.vOutro + t.vFrete + t.vSeg > Currency();
    p << c + PadSpace(QStringLiteral("Qtde. total de itens|") + IntToStrZero(n.Det.Count(), 3), cols);
    const Currency bruto = t.vProd + n.Total.ISSQNtot.vServ;
    const QString linhaTotal = QStringLiteral("Valor total R$|") + FormatFloatBr(bruto);
    if (ajustes)
        p << c + PadSpace(linhaTotal, cols);
    else
        p << QStringLiteral("</ae>") + c + e1 + PadSpace(linhaTotal, cols / divisor) + e2;
    const Currency desconto = CalcularValorDescontoTotal(n);
    if (desconto > Currency())
        p << c + PadSpace(QStringLiteral("Desconto") + s + QLatin1Char('|') +
                              FormatFloatBr(desconto, QStringLiteral("-,0.00")),
                          cols);
    if (t.vOutro + t.vSeg > Currency())
        p << c + PadSpace(QStringLiteral("Acréscimo") + s + QLatin1Char('|') +
                              FormatFloatBr(t.vOutro + t.vSeg, QStringLiteral("+,0.00")),
                          cols);
    if (t.vFrete > Currency())
        p << c + PadSpace(QStringLiteral("Frete") + s + QLatin1Char('|') +
                              FormatFloatBr(t.vFrete, QStringLiteral("+,0.00")),
                          cols);
    if (ajustes)
        p << QStringLiteral("</ae>") + c + e1 +
                 PadSpace(QStringLiteral("Valor a Pagar R$|") + FormatFloatBr(t.vNF), cols / divisor) + e2;
}

// ---- E. payments

void TOrtaNFeDANFeESCPOS::pagamentos(const TNFe& n, QStringList& p) const {
    const QString c = T();
    const int cols = C();
    p << c + PadSpace(QStringLiteral("FORMA DE PAGAMENTO | VALOR PAGO R$"), cols);
    for (const TpagCollectionItem& pg : n.pag)
        p << c + PadSpace(DadoRecibo(ManterDescricaoPagamentos(pg)) + QLatin1Char('|') +
                              FormatFloatBr(pg.vPag),
                          cols);
    const Currency troco = n.pag.vTroco > Currency() ? n.pag.vTroco : vTroco;
    if (troco > Currency())
        p << c + PadSpace(QStringLiteral("Troco R$|") + FormatFloatBr(troco), cols);
}

// ---- F. key consultation

void TOrtaNFeDANFeESCPOS::consultaChave(const TNFe& n, QStringList& p) const {
    const QString c = T();
    p << QStringLiteral("</ce>") + c + QStringLiteral("<n>Consulte pela Chave de Acesso em</n>");
    QString url = n.infNFeSupl.urlChave.trimmed();
    if (url.isEmpty() && OrtaNFe())
        url = OrtaNFe()->GetURLConsultaNFCe(n.Ide.cUF, n.Ide.tpAmb, n.infNFe.Versao.toDouble());
    p << QStringLiteral("</ce>") + c + QuebraLinhas(DadoRecibo(url), C());
    p << QStringLiteral("</ce>") + c +
             QuebraLinhas(OrtaDFeUtil::FormatarChaveAcesso(OrtaUtil::OnlyNumber(n.infNFe.ID)), C());
}

// ---- K. contingency

QString TOrtaNFeDANFeESCPOS::blocoContingencia(const TNFe& n, QChar preenchimento, bool lat) const {
    const QString c = T();
    const int cols = C();
    QStringList l;
    if (n.Ide.tpAmb == TOrtaTipoAmbiente::taHomologacao)
        l << QStringLiteral("</ce>") + c + QStringLiteral("<n>") +
                 QuebraLinhas(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"),
                              cols / (lat ? 2 : 1)) +
                 QStringLiteral("</n>");
    if (n.Ide.tpEmis != TOrtaTipoEmissao::teNormal && n.procNFe.nProt.isEmpty()) {
        const QString aviso = QStringLiteral("EMITIDA EM CONTINGÊNCIA");
        if (lat)
            l << QStringLiteral("</ce></fn><n>") + QuebraLinhas(aviso, N() / 2) + QStringLiteral("</n>");
        else if (N() < 46)
            l << QStringLiteral("</ce></fn><n>") + QuebraLinhas(aviso, N()) + QStringLiteral("</n>");
        else
            l << QStringLiteral("</ce></fn><e><n>") +
                     QuebraLinhas(aviso, impressora().ColunasFonteExpandida()) + QStringLiteral("</n></e>");
        if (lat)
            l << QStringLiteral("</ce>") + c + QStringLiteral("<n>Pendente de autorização</n>");
        else
            l << c + QStringLiteral("<n>") +
                     PadCenter(QStringLiteral(" Pendente de autorização "), cols, preenchimento) +
                     QStringLiteral("</n>");
    }
    return juntarLinhas(l);
}

// ---- L. consumer

QString TOrtaNFeDANFeESCPOS::blocoConsumidor(const TNFe& n, bool lat) const {
    const QString c = T();
    const int w = lat ? C() / 2 : C();
    const TDest& d = n.Dest;
    if (d.idEstrangeiro.isEmpty() && d.CNPJCPF.isEmpty())
        return c + QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
    QString rotulo;
    if (!d.idEstrangeiro.isEmpty())
        rotulo = QStringLiteral("CONSUMIDOR - Id. Estrangeiro ") + d.idEstrangeiro;
    else if (d.CNPJCPF.trimmed().size() < 12)
        rotulo = QStringLiteral("CONSUMIDOR - CPF ") + FormatarCPF(d.CNPJCPF.trimmed());
    else
        rotulo = QStringLiteral("CONSUMIDOR - CNPJ ") + FormatarCNPJ(d.CNPJCPF.trimmed());
    QStringList l;
    l << QStringLiteral("</ce>") + c + QStringLiteral("<n>") + QuebraLinhas(DadoRecibo(rotulo), w) +
             QStringLiteral("</n> ");
    l << QuebraLinhas(DadoRecibo(d.xNome.trimmed()), w);
    const TEnderDest& a = d.EnderDest;
    const QString end =
        endereco({a.xLgr, a.xLgr.trimmed().isEmpty() ? QString() : a.nro, a.xCpl, a.xBairro, a.xMun, a.UF});
    if (!end.isEmpty())
        l << c + QuebraLinhas(DadoRecibo(end), w);
    return juntarLinhas(l);
}

// ---- M. identification

QString TOrtaNFeDANFeESCPOS::numeroDocumento(const TNFe& n) const {
    return FormatarNumeroDocumento ? IntToStrZero(n.Ide.nNF, 9) : QString::number(n.Ide.nNF);
}

QString TOrtaNFeDANFeESCPOS::blocoIdentificacao(const TNFe& n, bool lat) const {
    const QString c = T();
    const int w = lat ? C() / 2 : C();
    const QString barra = lat ? CRLF : QStringLiteral(" ");
    auto separar = [&](QString s) { return s.replace(QLatin1Char('|'), barra); };
    const TProcNFe& pr = n.procNFe;
    const QString protocolo = DadoRecibo(pr.nProt.trimmed());
    QString r = QStringLiteral("</ce>") + c + QStringLiteral("<n>");
    QString linha = QStringLiteral("NFC-e nº ") + numeroDocumento(n) + QStringLiteral(" Série ") +
                    IntToStrZero(n.Ide.serie, 3) + QLatin1Char('|') + DateTimeToStr(n.Ide.dEmi) +
                    QStringLiteral("</n>");
    if (protocolo.isEmpty())
        linha += ViaConsumidor ? QStringLiteral("|Via Consumidor") : QStringLiteral("|Via Empresa");
    r += QuebraLinhas(separar(linha), w) + CRLF;
    if (n.Ide.tpEmis != TOrtaTipoEmissao::teOffLine || !protocolo.isEmpty()) {
        r += QuebraLinhas(separar(c + QStringLiteral("<n>Protocolo de Autorização:</n>|") + protocolo), w) +
             CRLF;
        if (pr.dhRecbto.isValid())
            r += QuebraLinhas(
                     separar(c + QStringLiteral("<n>Data de Autorização</n>|") + DateTimeToStr(pr.dhRecbto)),
                     w) +
                 CRLF;
    }
    return r + QStringLiteral("</fn>");
}

// ---- N. fiscal message

QString TOrtaNFeDANFeESCPOS::mensagemFiscal(const TNFe& n) const {
    const QString c = T();
    QStringList l;
    QString fisco = n.InfAdic.infAdFisco.trimmed();
    if (!fisco.isEmpty())
        l << c + DadoRecibo(fisco.replace(CaractereQuebraDeLinha(), CRLF));
    const QString msg = n.procNFe.xMsg.trimmed();
    if (!msg.isEmpty())
        l << c + DadoRecibo(msg);
    return juntarLinhas(l);
}

// ---- O. QR code

QString TOrtaNFeDANFeESCPOS::blocoQRCode(const TNFe& n, const QString& dados, bool comProtocolo) const {
    const QString c = T();
    QStringList l;
    if (comProtocolo)
        l << QStringLiteral("</fn></linha_simples>") << QStringLiteral("</ce>Consulta via leitor de QR Code");
    l << QStringLiteral("<qrcode_tipo>2</qrcode_tipo><qrcode_error>0</qrcode_error><qrcode_largura>") +
             QString::number(impressora().ConfigQRCode.LarguraModulo()) +
             QStringLiteral("</qrcode_largura><qrcode>") + dados + QStringLiteral("</qrcode>");
    if (comProtocolo) {
        l << c + QStringLiteral("Protocolo de Autorização");
        l << c + DadoRecibo(n.procNFe.nProt.trimmed()) + QLatin1Char(' ') +
                 DateTimeToStr(n.procNFe.dhRecbto) + QStringLiteral("</fn>");
        l << QStringLiteral("</linha_simples>");
    }
    return juntarLinhas(l);
}

// ---- H. taxpayer's messages

void TOrtaNFeDANFeESCPOS::mensagensContribuinte(const TNFe& n, QStringList& p) const {
    const QString c = T();
    const QString quebra = CaractereQuebraDeLinha();
    if (ImprimeInfContr)
        for (const TobsContCollectionItem& o : n.InfAdic.obsCont) {
            QString t = o.xCampo.trimmed() + QStringLiteral(": ") + o.xTexto.trimmed();
            p << c + DadoRecibo(t.replace(quebra, CRLF));
        }
    if (!n.InfAdic.infCpl.trimmed().isEmpty()) {
        QString t = n.InfAdic.infCpl;
        p << c + DadoRecibo(t.replace(quebra, CRLF));
    }
    const TEntrega& e = n.Entrega;
    if (!e.xLgr.isEmpty()) {
        QStringList l;
        l << c + QStringLiteral("INFORMAÇÕES SOBRE A ENTREGA");
        if (!e.xNome.trimmed().isEmpty())
            l << QuebraLinhas(DadoRecibo(e.xNome.trimmed()), C());
        const QString end = endereco({e.xLgr, e.nro, e.xCpl, e.xBairro, e.xMun, e.UF});
        if (!end.isEmpty())
            l << c + QuebraLinhas(DadoRecibo(end), C());
        p << juntarLinhas(l);
    }
}

// ---- I. approximate taxes

void TOrtaNFeDANFeESCPOS::tributos(const TNFe& n, QStringList& p) const {
    if (ImprimeTributos == TpcnTributos::trbNenhum)
        return;
    const QString c = T();
    const Currency soma = vTribFed + vTribEst + vTribMun;
    if (ImprimeTributos == TpcnTributos::trbSeparadamente && soma > Currency()) {
        p << c + QuebraLinhas(
                     QStringLiteral("Tributos Incidentes Lei Federal 12.741/12 - Total R$ %1 Federal R$ %2 "
                                    "Estadual R$ %3 Municipal R$ %4")
                         .arg(FormatFloatBr(soma), FormatFloatBr(vTribFed), FormatFloatBr(vTribEst),
                              FormatFloatBr(vTribMun)),
                     C());
    } else if (n.Total.ICMSTot.vTotTrib > Currency()) {
        p << c + QuebraLinhas(QStringLiteral("Tributos Totais Incidentes(Lei Federal 12.741/12): R$ %1")
                                  .arg(FormatFloatBr(n.Total.ICMSTot.vTotTrib)),
                              C());
    }
}

// ---- J. footer

void TOrtaNFeDANFeESCPOS::rodape(QStringList& p) const {
    const QString c = T();
    if (!Sistema.isEmpty())
        p << QStringLiteral("</ce>") + c + QuebraLinhas(DadoRecibo(Sistema), C());
    if (!Site.isEmpty())
        p << QStringLiteral("</ce>") + c + QuebraLinhas(DadoRecibo(Site), C());
    p << (impressora().CortaPapel ? QStringLiteral("</corte>") : QStringLiteral("</pular_linhas>"));
}

// ---- cancellation and event receipt

QStringList TOrtaNFeDANFeESCPOS::MontarDANFECancelado(const TNFe* doc) {
    impressora();
    const TNFe& n = documento(doc, true);
    m_evento = OrtaNFe() ? &OrtaNFe()->EventoNFe() : nullptr;
    if (!m_evento)
        throw EOrtaNFeException(QStringLiteral("Arquivo de Evento não informado!"));
    QStringList p;
    cabecalho(n, p);
    const QString ev = dadosEvento(n);
    if (!ev.isEmpty())
        p << ev;
    p << blocoConsumidor(n, false);
    const QString obs = observacoesEvento();
    if (!obs.isEmpty())
        p << obs;
    p << blocoQRCode(n, DadosQRCode(n), true);
    rodape(p);
    for (QString& s : p)
        s = FinalizarPeca(s);
    return p;
}

QString TOrtaNFeDANFeESCPOS::dadosEvento(const TNFe& n) const {
    if (!m_evento || m_evento->Evento.Count() == 0)
        return QString();
    const TInfEventoCollectionItem& it = m_evento->Evento[0];
    const TInfEvento& ev = it.InfEvento;
    const TRetInfEvento& ret = it.RetInfEvento;
    const QString c = T();
    auto rotulo = [](const char* r) { return PadRight(QString::fromUtf8(r), 11); };
    QStringList l;
    l << QStringLiteral("</fn></ce><n>Nota Fiscal para Consumidor Final</n>");
    l << QStringLiteral("Número: ") + numeroDocumento(n) + QStringLiteral(" Série: ") +
             IntToStrZero(n.Ide.serie, 3);
    l << QStringLiteral("Emissão: ") + DateTimeToStr(n.Ide.dEmi) + QStringLiteral("</n>");
    if (n.Total.ICMSTot.vNF > Currency())
        l << QStringLiteral("Valor Documento: R$ ") + FormatFloatBr(n.Total.ICMSTot.vNF) +
                 QStringLiteral("</n>");
    l << QStringLiteral(" ");
    l << c + QStringLiteral("CHAVE ACESSO");
    l << OrtaDFeUtil::FormatarChaveAcesso(OrtaUtil::OnlyNumber(n.infNFe.ID));
    l << QStringLiteral("</linha_simples>");
    l << QStringLiteral("</fn><n>EVENTO</n>");
    l << QStringLiteral("</fn></ae>") + rotulo("Evento:") + DadoRecibo(ev.TipoEvento());
    l << rotulo("Descrição:") + DadoRecibo(ev.DescEvento());
    l << rotulo("Orgão:") + QString::number(ev.cOrgao());
    l << rotulo("Ambiente:") + (ret.tpAmb == TOrtaTipoAmbiente::taProducao
                                    ? QStringLiteral("PRODUCAO")
                                    : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"));
    l << rotulo("Emissão:") + DateTimeToStr(ev.dhEvento);
    l << rotulo("Sequencia:") + QString::number(ev.nSeqEvento);
    l << rotulo("Versão:") + DadoRecibo(ev.versaoEvento.isEmpty() ? m_evento->Versao : ev.versaoEvento);
    l << rotulo("Status:") + DadoRecibo(ret.xMotivo);
    l << rotulo("Protocolo:") + DadoRecibo(ret.nProt);
    l << rotulo("Registro:") + DateTimeToStr(ret.dhRegEvento);
    l << QStringLiteral("</linha_simples>");
    return juntarLinhas(l);
}

QString TOrtaNFeDANFeESCPOS::observacoesEvento() const {
    if (!m_evento || m_evento->Evento.Count() == 0)
        return QString();
    const TDetEvento& d = m_evento->Evento[0].InfEvento.detEvento;
    QStringList l;
    if (!d.xJust.isEmpty())
        l << QStringLiteral("</linha_simples>") << QStringLiteral("</fn></ce><n>JUSTIFICATIVA</n>")
          << QStringLiteral("</fn></ae>") + DadoRecibo(d.xJust);
    else if (!d.xCorrecao.isEmpty())
        l << QStringLiteral("</linha_simples>") << QStringLiteral("</fn></ce><n>CORREÇÃO</n>")
          << QStringLiteral("</fn></ae>") + DadoRecibo(d.xCorrecao);
    return juntarLinhas(l);
}

} // namespace ortaga::fiscal::danfe
