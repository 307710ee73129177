/*
 * Draws the printed form of a CT-e in A4 or A5, and A4 pages for its events and for voided number
 * ranges, and delivers them as PDF files, bytes, a print job or a preview. The public calls of
 * TOrtaCTeDACTeRL choose the documents, and a drawing function per layout then stacks bands: a
 * band function paints from local y 0 and its caller moves the origin down by the band's height
 * with descer. Heights have their own functions or constants because page one of the A4 layout
 * adds up the bands still to come before it gives the remaining room to the observations. The
 * functions in dacte turn the document data into text lists without painting. The documents of one
 * request share a painter, and a new page is opened before every page except the first.
 */
#include "OrtaCTeDACTeRL.h"

#include "DesenhoDocumento.h"
#include "OrtaCTeConhecimentos.h"
#include "OrtaCTeWebServices.h"
#include "OrtaDFeUtil.h"
#include "OrtaUtil.h"
#include "ufuncoes.h"
#include "xml/dfeConversao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QRegularExpression>

namespace ortaga::fiscal::cte {

using namespace dfeConversaoCTe;

namespace {

// Form units: 96 per inch, the A4 page is 794 by 1123; a band is 741 wide.
constexpr double kAlturaPagina = 1123;
// 741 units at 96 per inch are about 196 mm, so a 210 mm sheet keeps about 14 mm for the two side
// margins together.
constexpr double kLargura = 741;
// Used both for the height of the cut line's band and, halved, for where the dashes run in it.
constexpr double kAlturaCorte = 12;
constexpr double kAlturaCanhoto = 72;
constexpr double kAlturaCanhotoBarra = 65;
// This and the fixed heights below must equal what their band functions draw, as the callers move
// down by them. cabecalho ends at 180 + 30 = 210, partes at 188 + 44 = 232 and rodo at 13 + 31 =
// 44. Changing a row in a band means changing its constant too.
constexpr double kAlturaCabecalho = 210;
constexpr double kAlturaPartes = 232;
constexpr double kAlturaOS = 69;
constexpr double kAlturaComplemento = 81;
constexpr double kAlturaRodo = 44;
constexpr double kAlturaSistema = 16;
constexpr double kAlturaLinha = 12;
constexpr int kLinhasPagina1 = 10;
// A continuation page holds the header and the document band: 210 + 36 + 59 * 12 + 4 = 958 units
// of the 1123 on the sheet, before margins.
constexpr int kLinhasContinuacao = 59;

const QColor kCinza(0x80, 0x80, 0x80);
const QColor kFundo(0xF0, 0xF0, 0xF0);
const QColor kRegua(0x60, 0x60, 0x60);

// The drawing of a page; for a layout check it also records the bands it lays out, each band being what is
// drawn between two moves of the origin down.
class Desenho : public impressao::Desenho {
public:
    // Without a list in faixas the object only paints. The left edge is kept here because the
    // recorded rectangles are in page coordinates.
    Desenho(QPainter& p, double esquerda, double topo, QList<dacte::Faixa>* faixas = nullptr, int pagina = 1)
        : impressao::Desenho(p, esquerda, topo), m_x0(esquerda), m_faixas(faixas), m_pagina(pagina) {}
    // A copy keeps the position but gets no list, so a block drawn through a copy is not recorded
    // as a band.
    Desenho(const Desenho& outro) : impressao::Desenho(outro), m_x0(outro.m_x0) {}
    // Closes a last band that no descer followed, such as the print line at the end of page one.
    // Its height is recorded as 0 because nobody stated one.
    ~Desenho() { fechar(0); }
    Desenho& operator=(const Desenho&) = delete;

    // The four drawing methods note the area first and then pass the call on. A drawing call that
    // goes round them is painted but missing from the recorded bands.
    void texto(double x, double y, double w, double h, const QString& s, int px, bool negrito = false,
               int alinhamento = Qt::AlignLeft | Qt::AlignTop, QColor cor = Qt::black, bool quebra = false,
               bool monoespacado = false) {
        // Blank text leaves no ink, so it does not widen the recorded area.
        if (!s.trimmed().isEmpty())
            marcar(QRectF(x, y, w, h), s);
        impressao::Desenho::texto(x, y, w, h, s, px, negrito, alinhamento, cor, quebra, monoespacado);
    }
    void caixa(double x, double y, double w, double h, QColor fundo = QColor(), double borda = 1) {
        marcar(QRectF(x, y, w, h));
        impressao::Desenho::caixa(x, y, w, h, fundo, borda);
    }
    void linha(double x1, double y1, double x2, double y2, QColor cor = QColor(0xC0, 0xC0, 0xC0),
               double largura = 2) {
        // Normalised because a line may be given from right to left or upwards, which would make a
        // rectangle of negative size.
        marcar(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
        impressao::Desenho::linha(x1, y1, x2, y2, cor, largura);
    }
    void imagem(double x, double y, double w, double h, const QImage& img, bool manterProporcao = true) {
        if (!img.isNull())
            marcar(QRectF(x, y, w, h));
        impressao::Desenho::imagem(x, y, w, h, img, manterProporcao);
    }
    void descer(double altura) {
        // The band has to be closed before the origin moves, since fechar reads y() as the band's
        // top.
        fechar(altura);
        impressao::Desenho::descer(altura);
    }

private:
    void marcar(const QRectF& local, const QString& texto = QString()) {
        if (!m_faixas)
            return;
        // From band to page coordinates: a mark at (3, 2) with the left edge at 26 and the origin
        // at 210 lands at (29, 212).
        const QRectF r = local.translated(m_x0, y());
        // The flag, and not an empty rectangle, tells whether something was drawn: a horizontal
        // line has no height and still counts.
        m_desenho = m_desenhou ? m_desenho.united(r) : r;
        m_desenhou = true;
        if (!texto.isEmpty())
            m_textos << texto;
    }
    // The band drawn so far ends where the origin moves to.
    void fechar(double altura) {
        // Two rectangles are stored: the room the caller gave the band and the area really drawn,
        // which lets a check see whether the drawing stays inside. A move down with nothing drawn
        // records no band.
        if (m_faixas && m_desenhou)
            m_faixas->append({m_pagina, QRectF(m_x0, y(), kLargura, altura), m_desenho, m_textos});
        m_desenhou = false;
        m_desenho = QRectF();
        m_textos.clear();
    }

    double m_x0;
    QList<dacte::Faixa>* m_faixas = nullptr; // a copy draws without recording
    int m_pagina = 1;
    bool m_desenhou = false;
    QRectF m_desenho;
    QStringList m_textos;
};

// A date that was never filled in prints as nothing.
QString data(const QDateTime& d, const char* formato) {
    return d.isValid() ? d.toString(QLatin1String(formato)) : QString();
}
QString data(const QDate& d, const char* formato) {
    return d.isValid() ? d.toString(QLatin1String(formato)) : QString();
}

// Money goes out with two decimals, quantities below with four.
QString dinheiro(const Currency& v) {
    return v.toBrazilian(2);
}

QString quantidade(const Currency& v) {
    return v.toBrazilian(4);
}

QString cnpjCpf(const QString& doc) {
    return ortaga::FormatarCNPJCPF(OrtaUtil::OnlyNumber(doc));
}

// The postal code is held as a number, so leading zeros are put back to make eight digits: 1310100
// becomes 01310100 before the mask. Zero or less means there is none.
QString cep(int n) {
    return n > 0 ? ortaga::FormatarCEP(QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'))) : QString();
}

// The code is filled with zeros up to three digits, and a longer one is printed whole. The dashes
// stay even when a part is empty.
QString municipio(const QString& nome, const QString& uf, int codigo) {
    return nome + QStringLiteral(" - ") + uf + QStringLiteral(" - ") +
           QStringLiteral("%1").arg(codigo, 3, 10, QLatin1Char('0'));
}

QString trocarBR(QString s) {
    // The tag is looked for in its escaped form, in upper or lower case. The expression is static,
    // so it is built once and not at every call.
    static const QRegularExpression br(QStringLiteral("&lt;BR&gt;"),
                                       QRegularExpression::CaseInsensitiveOption);
    return s.replace(br, QStringLiteral("\n"));
}

// These two types keep cargo, totals, components and documents in other members of TCTe than the
// rest, so the functions that read those ask here first.
bool simplificado(const TCTe& c) {
    return c.ide.tpCTe == TpcteTipoCTe::tcCTeSimp || c.ide.tpCTe == TpcteTipoCTe::tcSubstCTeSimpl;
}

QString numeroChave(const QString& chave) {
    // Characters 26 to 34 of a key of bare digits are the document number. The text must not carry
    // the "CTe" prefix, which would shift the cut by three; a key that is too short gives a
    // shorter or empty result.
    return chave.mid(25, 9);
}

QString chaveFormatada(const QString& chave) {
    // Removes the "CTe" prefix of an Id as well as existing punctuation before the key is grouped
    // again.
    return OrtaDFeUtil::FormatarChaveAcesso(OrtaUtil::OnlyNumber(chave));
}

// A party block as the layout prints it.
struct Parte {
    QString nome, endereco1, endereco2, municipio, cep, doc, ie, pais, fone;
    bool enderecoEmUmaLinha = false; // the taker's: no second address line
};

// The filled parts joined by " - ": an empty complement leaves no dash behind.
QString juntar(std::initializer_list<QString> partes) {
    // {"RUA A, 10", "", "CENTRO"} gives "RUA A, 10 - CENTRO".
    QStringList l;
    for (const QString& p : partes)
        if (!p.trimmed().isEmpty())
            l << p.trimmed();
    return l.join(QStringLiteral(" - "));
}

// The taker's address on one line: street, number, complement and district.
void umaLinhaDeEndereco(Parte& p, const TEndereco& e) {
    // Complement and district move up to the first line, so the second is emptied and flagged
    // away. That keeps the taker's block within its lower band, 44 units against 72 for the other
    // parties.
    p.endereco1 = juntar({e.xLgr + QStringLiteral(", ") + e.nro, e.xCpl, e.xBairro});
    p.endereco2.clear();
    p.enderecoEmUmaLinha = true;
}

Parte parte(const QString& nome, const TEndereco& e, const QString& doc, const QString& ie,
            const QString& fone) {
    Parte p;
    // The name decides whether the party exists. Without it all fields stay empty, even if an
    // address or tax number was filled in, and blocoParte prints its captions alone.
    if (nome.isEmpty())
        return p;
    p.nome = nome;
    p.endereco1 = e.xLgr + QStringLiteral(", ") + e.nro;
    p.endereco2 = juntar({e.xCpl, e.xBairro});
    p.municipio = e.xMun + QStringLiteral(" - ") + e.UF;
    p.cep = cep(e.CEP);
    p.doc = cnpjCpf(doc);
    p.ie = ie;
    p.pais = e.xPais;
    // Formatted only when there is a number, so a missing phone does not leave an empty mask.
    p.fone = fone.trimmed().isEmpty() ? QString() : ortaga::FormatarFone(fone);
    return p;
}

Parte tomador(const TCTe& c) {
    const TToma4& t4 = c.ide.toma4;
    Parte p;
    const TEndereco* e = nullptr;
    // A taker with its own data in toma4 takes precedence. Otherwise toma03 points to one of the
    // four parties, whose name, address and numbers are copied. "Others" without a name in toma4
    // leaves the block empty.
    if (!t4.xNome.isEmpty()) {
        p = parte(t4.xNome, t4.enderToma, t4.CNPJCPF, t4.IE, t4.fone);
        e = &t4.enderToma;
    } else {
        switch (c.ide.toma03.Toma) {
        case TpcteTomador::tmRemetente:
            p = parte(c.rem.xNome, c.rem.enderReme, c.rem.CNPJCPF, c.rem.IE, c.rem.fone);
            e = &c.rem.enderReme;
            break;
        case TpcteTomador::tmExpedidor:
            p = parte(c.exped.xNome, c.exped.enderExped, c.exped.CNPJCPF, c.exped.IE, c.exped.fone);
            e = &c.exped.enderExped;
            break;
        case TpcteTomador::tmRecebedor:
            p = parte(c.receb.xNome, c.receb.enderReceb, c.receb.CNPJCPF, c.receb.IE, c.receb.fone);
            e = &c.receb.enderReceb;
            break;
        case TpcteTomador::tmDestinatario:
            p = parte(c.dest.xNome, c.dest.enderDest, c.dest.CNPJCPF, c.dest.IE, c.dest.fone);
            e = &c.dest.enderDest;
            break;
        case TpcteTomador::tmOutros:
            break;
        }
    }
    // e keeps the address of whichever party was chosen, so the one-line form is made in one place
    // for all the cases.
    if (e && !p.nome.isEmpty())
        umaLinhaDeEndereco(p, *e);
    return p;
}

struct Contexto {
    // Printer and document are held by reference, so a Contexto must not outlive them. It is
    // filled by position in desenharCTe and desenharCTeA5: a new member belongs at the end, or
    // both lists have to change.
    const TOrtaCTeDACTeRL& o;
    const TCTe& c;
    QImage logo, qr, barras;
    int pagina = 1, paginas = 1;
    QString chaveContingencia; // of a document issued in contingency, from the linked component
};

QString chaveContingencia(const TOrtaCTeDACTeRL& o, const TCTe& c) {
    const TOrtaTipoEmissao te = c.ide.tpEmis;
    // Only the three contingency types need this key, and generating it takes the linked
    // component. In the other cases the text is empty.
    if (!o.OrtaCTE() || (te != TOrtaTipoEmissao::teContingencia && te != TOrtaTipoEmissao::teFSDA &&
                         te != TOrtaTipoEmissao::teDPEC))
        return QString();
    return o.OrtaCTE()->GerarChaveContingencia(c);
}

void campo(Desenho& d, double x, double y, double w, double h, const QString& legenda, const QString& valor,
           int px = 8, bool negrito = true) {
    // Frame, caption of 6 px on the first line and the value from 10 units below the top. The
    // value wraps inside the frame.
    d.caixa(x, y, w, h);
    d.texto(x + 2, y + 1, w - 4, 10, legenda, 6);
    d.texto(x + 2, y + 10, w - 4, h - 10, valor, px, negrito, Qt::AlignLeft | Qt::AlignTop, Qt::black, true);
}

// The dotted cut line of the receipt stub.
void linhaCorte(Desenho& d) {
    // Dashes of 3 units every 6. The last one starts at 738 and is held to end at the band's edge,
    // 741.
    for (double x = 0; x < kLargura; x += 6)
        d.linha(x, kAlturaCorte / 2, qMin(x + 3, kLargura), kAlturaCorte / 2, Qt::black, 1);
}

const QString kDeclaracao = QStringLiteral(
    "DECLARO QUE RECEBI OS VOLUMES DESTE CONHECIMENTO EM PERFEITO ESTADO PELO QUE DOU POR CUMPRIDO "
    "O PRESENTE CONTRATO DE TRANSPORTE");

double alturaCanhoto(const Contexto& x) {
    // The bar layout has a stub for every type and modal, 20 units taller when the summary line is
    // wanted. The other layout has one for three types and not for air, which has its own stub.
    // Zero tells the callers to draw none.
    if (x.o.PosCanhotoLayout == TPosReciboLayout::prlBarra)
        return kAlturaCanhotoBarra + (x.o.ExibeResumoCanhoto ? 20 : 0);
    const TpcteTipoCTe t = x.c.ide.tpCTe;
    const bool aereo = x.c.ide.modal == TModal::mdAereo;
    if (aereo ||
        !(t == TpcteTipoCTe::tcNormal || t == TpcteTipoCTe::tcComplemento || t == TpcteTipoCTe::tcCTeSimp))
        return 0;
    return kAlturaCanhoto;
}

void canhoto(Desenho& d, const Contexto& x) {
    const TCTe& c = x.c;
    const QString numero = dacte::NumeroAgrupado(c.ide.nCT);
    // Left empty when the option is off; the tests further down rely on that and not on the
    // option.
    const QString resumo = x.o.ExibeResumoCanhoto ? dacte::ResumoCanhoto(c) : QString();
    if (x.o.PosCanhotoLayout == TPosReciboLayout::prlBarra) {
        const double h = alturaCanhoto(x);
        d.caixa(0, 0, kLargura, h);
        d.texto(3, 2, 440, 20, kDeclaracao, 6, false, Qt::AlignLeft | Qt::AlignTop, Qt::black, true);
        d.texto(450, 2, 40, 12, QStringLiteral("CT-e"), 9, true);
        d.texto(490, 2, 110, 12, numero, 9, true);
        d.texto(600, 2, 140, 12, QStringLiteral("SÉRIE: %1").arg(c.ide.serie), 9, true);
        // Height of the rule under the declaration, from which the signing area is placed. With
        // the summary it goes from 22 to 42 while the stub grows from 65 to 85, so the signing
        // area keeps its 43 units. ExibeResumoCanhoto has to drive both this and alturaCanhoto.
        double regua = 22;
        if (!resumo.isEmpty()) {
            d.texto(3, 22, 440, 12, resumo, 6);
            regua = 42;
        }
        d.linha(0, regua, 447, regua, Qt::black, 1);
        d.linha(447, 0, 447, h, Qt::black, 1);
        d.linha(140, regua, 140, h, Qt::black, 1);
        d.texto(3, regua + 1, 135, 10, QStringLiteral("DATA DE RECEBIMENTO"), 6);
        d.texto(143, regua + 1, 300, 10, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), 6);
        // Stretched to fill the room below the number, without keeping proportions: a linear
        // barcode carries its data in the horizontal direction.
        d.imagem(450, 17, 288, h - 19, x.barras, false);
        return;
    }
    d.caixa(0, 0, kLargura, kAlturaCanhoto);
    d.texto(3, 2, 600, 20, kDeclaracao, 7, true, Qt::AlignLeft | Qt::AlignTop, Qt::black, true);
    d.linha(0, 22, 620, 22, Qt::black, 1);
    d.texto(3, 24, 200, 10, QStringLiteral("NOME"), 6);
    d.texto(3, 46, 200, 10, QStringLiteral("RG"), 6);
    d.linha(200, 22, 200, kAlturaCanhoto, Qt::black, 1);
    d.texto(203, 24, 200, 10, QStringLiteral("ASSINATURA / CARIMBO"), 6);
    d.linha(400, 22, 400, kAlturaCanhoto, Qt::black, 1);
    d.texto(403, 24, 100, 10, QStringLiteral("CHEGADA DATA/HORA"), 6);
    d.texto(403, 34, 100, 10, QStringLiteral("__/__/__    __:__"), 7);
    d.texto(510, 24, 100, 10, QStringLiteral("SAÍDA DATA/HORA"), 6);
    d.texto(510, 34, 100, 10, QStringLiteral("__/__/__    __:__"), 7);
    // Sits under the arrival and departure boxes, from 50 to 70 of the stub's 72 units.
    if (!resumo.isEmpty())
        d.texto(403, 50, 215, 20, resumo, 5, false, Qt::AlignLeft | Qt::AlignTop, Qt::black, true);
    d.linha(620, 0, 620, kAlturaCanhoto, Qt::black, 1);
    d.texto(623, 4, 115, 14, c.ide.modelo == 67 ? QStringLiteral("CT-E OS") : QStringLiteral("CT-E"), 10,
            true, Qt::AlignHCenter | Qt::AlignTop);
    d.texto(623, 22, 115, 14, QStringLiteral("N. ") + numero, 9, true, Qt::AlignHCenter | Qt::AlignTop);
    d.texto(623, 40, 115, 14, QStringLiteral("SÉRIE: %1").arg(c.ide.serie), 9, true,
            Qt::AlignHCenter | Qt::AlignTop);
}

constexpr double kAlturaCanhotoAereo = 116;

bool comCanhotoAereo(const TCTe& c) {
    // In the default layout alturaCanhoto gives 0 for air, so this stub stands alone. With the bar
    // layout both are drawn, the bar first.
    return c.ide.modal == TModal::mdAereo &&
           (c.ide.tpCTe == TpcteTipoCTe::tcNormal || c.ide.tpCTe == TpcteTipoCTe::tcComplemento);
}

// The air stub: the carriage terms of the Aeronautics Code and two signature blocks.
void canhotoAereo(Desenho& d) {
    d.caixa(0, 0, kLargura, kAlturaCanhotoAereo);
    d.texto(3, 2, kLargura - 6, 10, kDeclaracao, 6, true);
    d.texto(3, 13, kLargura - 6, 40,
            QStringLiteral(
                "O Transporte coberto por este conhecimento se rege pelo código Brasileiro de Aeronáutica "
                "(Lei 7.565 de 19/12/1986), especificamente pelas regras relativas a responsabilidade "
                "Civil prevista nos artigos 193, 241, 244, 262 e 264, de cujo teor o Expedidor / Remetente "
                "declara concordar e ter plena ciência. O Expedidor / Remetente aceita como corretas todas "
                "as especificações impressas, manuscritas, datilografadas ou carimbadas neste "
                "conhecimento, certificando que os artigos perigosos descritos pela regulamentação da "
                "I.C.A.O. foram devidamente informados e acondicionados para transporte Aéreo."),
            6, false, Qt::AlignLeft | Qt::AlignTop, Qt::black, true);
    const char* const blocos[] = {"EXPEDIDOR / REMETENTE", "DESTINATÁRIO / RECEBEDOR"};
    for (int i = 0; i < 2; ++i) {
        // Two equal halves of the band: 2 * 370.5 = 741.
        const double x0 = i * 370.5;
        d.caixa(x0, 54, 370.5, kAlturaCanhotoAereo - 54);
        d.texto(x0 + 3, 55, 360, 10, QString::fromUtf8(blocos[i]), 7, true);
        d.texto(x0 + 3, 67, 250, 10, QStringLiteral("NOME"), 6);
        d.texto(x0 + 253, 67, 110, 10, QStringLiteral("RG"), 6);
        d.texto(x0 + 3, 90, 150, 10, QStringLiteral("DATA / HORA"), 6);
        d.texto(x0 + 153, 90, 210, 10, QStringLiteral("ASSINATURA"), 6);
    }
}

void cabecalho(Desenho& d, const Contexto& x) {
    const TCTe& c = x.c;
    const TEmit& e = c.emit_;
    // Model 67 is the variant for other services: it changes the titles and replaces the two
    // fields of row 150 by one.
    const bool os = c.ide.modelo == 67;
    // Issuer.
    d.caixa(0, 0, 290, 120);
    const bool comLogo = !x.logo.isNull();
    // An enlarged logo takes the whole issuer box, and name and address are then not printed. It
    // needs a loaded picture; without one the text is drawn even with the option on.
    if (comLogo && x.o.ExpandeLogoMarca) {
        d.imagem(2, 3, 286, 114, x.logo);
    } else {
        // The text starts beside the logo at 95, or at the left edge when there is none.
        const double esq = comLogo ? 95 : 4;
        if (comLogo)
            d.imagem(4, 6, 88, 88, x.logo);
        d.texto(esq, 4, 288 - esq, 26, e.xNome, 10, true, Qt::AlignLeft | Qt::AlignTop, Qt::black, true);
        const TEnderEmit& a = e.enderEmit;
        QStringList l;
        // A street number of "0" stands for no number and is left out, so the line reads "RUA A"
        // and not "RUA A, 0".
        l << a.xLgr + (a.nro != QLatin1String("0") ? QStringLiteral(", ") + a.nro : QString());
        // Complement and district are added only when filled, so an empty one does not cost a line
        // of the box.
        if (!a.xCpl.isEmpty())
            l << a.xCpl;
        if (!a.xBairro.isEmpty())
            l << a.xBairro;
        l << QStringLiteral("CEP: ") + cep(a.CEP) + QStringLiteral(" - ") + a.xMun + QStringLiteral(" - ") +
                 a.UF;
        l << QStringLiteral("CNPJ: ") + cnpjCpf(e.CNPJ);
        l << QStringLiteral("INSCRIÇÃO ESTADUAL: ") + e.IE;
        l << QStringLiteral("TELEFONE: ") + ortaga::FormatarFone(a.fone);
        if (!x.o.Site.trimmed().isEmpty())
            l << QStringLiteral("SITE: ") + x.o.Site;
        if (!x.o.Email.trimmed().isEmpty())
            l << QStringLiteral("E-MAIL: ") + x.o.Email;
        d.texto(esq, 32, 288 - esq, 86, l.join(QLatin1Char('\n')), 7);
    }
    // Title, modal and number.
    d.caixa(290, 0, 280, 120);
    d.texto(292, 2, 276, 18, os ? QStringLiteral("DACTE OS") : QStringLiteral("DACTE"), 14, true,
            Qt::AlignHCenter | Qt::AlignTop);
    d.texto(292, 20, 276, 22,
            os ? QStringLiteral(
                     "Documento Auxiliar do Conhecimento de Transporte Eletrônico para Outros Serviços")
               : QStringLiteral("Documento Auxiliar do Conhecimento de Transporte Eletrônico"),
            7, false, Qt::AlignHCenter | Qt::AlignTop, Qt::black, true);
    campo(d, 290, 44, 280, 26, QStringLiteral("MODAL"), dfeConversao::TpModalToStrText(c.ide.modal).toUpper(),
          9);
    campo(d, 290, 70, 50, 25, QStringLiteral("MODELO"), QString::number(c.ide.modelo));
    campo(d, 340, 70, 40, 25, QStringLiteral("SÉRIE"), QString::number(c.ide.serie));
    campo(d, 380, 70, 70, 25, QStringLiteral("NÚMERO"), dacte::NumeroAgrupado(c.ide.nCT));
    // Page and page count in two digits, as in "01/02". The header is repeated on every page and
    // x.pagina is what differs between them.
    campo(d, 450, 70, 120, 25, QStringLiteral("FOLHA"),
          QStringLiteral("%1/%2")
              .arg(x.pagina, 2, 10, QLatin1Char('0'))
              .arg(x.paginas, 2, 10, QLatin1Char('0')));
    campo(d, 290, 95, 170, 25, QStringLiteral("DATA E HORA DE EMISSÃO"),
          data(c.ide.dhEmi, "dd/MM/yyyy HH:mm:ss"));
    campo(d, 460, 95, 110, 25, QStringLiteral("INSC. SUFRAMA DO DESTINATÁRIO"), c.dest.ISUF);
    // QR code.
    d.caixa(570, 0, kLargura - 570, 120);
    if (!x.qr.isNull())
        d.imagem(575, 4, kLargura - 580, 112, x.qr);

    // Type, taker and protocol.
    campo(d, 0, 120, 185, 30, QStringLiteral("TIPO DO CT-E"), tpCTToStrText(c.ide.tpCTe));
    campo(d, 185, 120, 185, 30, QStringLiteral("TIPO DO SERVIÇO"), TpServToStrText(c.ide.tpServ));
    QString leg1, val1, leg2, val2;
    // The row at 150 has three forms. Layouts below version 3 show taker and payment form, model
    // 67 shows the operation code, and the rest show the globalised indicator with its note.
    if (c.infCTe.versao < 3) {
        leg1 = QStringLiteral("TOMADOR DO SERVIÇO");
        val1 = TpTomadorToStrText(!c.ide.toma4.xNome.isEmpty() ? c.ide.toma4.toma : c.ide.toma03.Toma);
        leg2 = QStringLiteral("FORMA DE PAGAMENTO");
        val2 = tpforPagToStrText(c.ide.forPag);
    } else if (os) {
        leg1 = QStringLiteral("CÓDIGO FISCAL DE OPERAÇÕES E PRESTAÇÕES - NATUREZA DA OPERAÇÃO");
        val1 = QStringLiteral("%1").arg(c.ide.CFOP, 4, 10, QLatin1Char('0')) + QStringLiteral(" - ") +
               c.ide.natOp;
    } else {
        const bool global = c.ide.indGlobalizado == TIndicador::tiSim;
        leg1 = QStringLiteral("INDICADOR DO CT-E GLOBALIZADO");
        val1 = global ? QStringLiteral("SIM") : QStringLiteral("NÃO");
        leg2 = QStringLiteral("INFORMAÇÕES DO CT-E GLOBALIZADO");
        if (global && !c.infCTeNorm.infGlobalizado.xObs.trimmed().isEmpty())
            val2 = c.infCTeNorm.infGlobalizado.xObs;
    }
    // The version is tested again because model 67 below version 3 took the first form above,
    // which has two fields and needs both halves.
    if (os && c.infCTe.versao >= 3) {
        campo(d, 0, 150, 370, 30, leg1, val1);
    } else {
        campo(d, 0, 150, 185, 30, leg1, val1);
        campo(d, 185, 150, 185, 30, leg2, val2);
    }
    const TProcCTe& p = c.procCTe;
    const TOrtaTipoEmissao te = c.ide.tpEmis;
    // Statuses 100, 101 and 110 are answers that settle the document: authorised, cancelled or
    // denied. With one of them a contingency document is printed with its protocol like a normal
    // one.
    const bool autorizadoOuFinal = p.cStat == 100 || p.cStat == 101 || p.cStat == 110;
    QString legProt = QStringLiteral("N. PROTOCOLO"), valProt;
    bool consulta = true;
    if (te == TOrtaTipoEmissao::teNormal || te == TOrtaTipoEmissao::teSCAN ||
        te == TOrtaTipoEmissao::teSVCRS || te == TOrtaTipoEmissao::teSVCSP ||
        ((te == TOrtaTipoEmissao::teContingencia || te == TOrtaTipoEmissao::teFSDA) && autorizadoOuFinal)) {
        // The caption follows the status. With another status the general caption stays and the
        // value is whatever number and date the protocol holds.
        if (p.cStat == 100)
            legProt = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
        else if (p.cStat == 101)
            legProt = QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO");
        else if (p.cStat == 110)
            legProt = QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO");
        valProt = p.nProt + QStringLiteral("   ") + data(p.dhRecbto, "dd/MM/yyyy HH:mm:ss");
    } else if (te == TOrtaTipoEmissao::teContingencia || te == TOrtaTipoEmissao::teFSDA ||
               te == TOrtaTipoEmissao::teDPEC) {
        // Contingency without a settled answer: there is no protocol yet, so its place shows the
        // contingency key. The flag also swaps the enquiry text below for a second barcode made
        // from that key.
        consulta = false;
        legProt = QStringLiteral("DADOS DO CT-E");
        valProt = OrtaDFeUtil::FormatarChaveAcesso(x.chaveContingencia);
    }
    campo(d, 0, 180, 370, 30, legProt, valProt, 9);

    d.caixa(370, 120, kLargura - 370, 90);
    // The barcode was made once for the document and is drawn again on every page.
    d.imagem(374, 123, kLargura - 378, 36, x.barras, false);
    d.texto(374, 160, 360, 10, QStringLiteral("Chave de acesso"), 6);
    d.texto(374, 169, 365, 14, chaveFormatada(c.infCTe.Id), 9, true, Qt::AlignHCenter | Qt::AlignTop);
    if (!consulta)
        d.imagem(374, 184, kLargura - 378, 24, impressao::ImagemCode128(x.chaveContingencia), false);
    if (consulta) {
        d.texto(374, 184, 365, 10,
                QStringLiteral("Consulta de autenticidade no portal nacional do CT-e, no site da Sefaz"), 6,
                false, Qt::AlignHCenter | Qt::AlignTop);
        d.texto(374, 194, 365, 10,
                QStringLiteral("Autorizadora, ou em ") +
                    QStringLiteral("http://www.cte.fazenda.gov.br/portal"),
                6, false, Qt::AlignHCenter | Qt::AlignTop);
    }
}

void blocoParte(Desenho& d, double x, double y, double w, double h, const QString& titulo, const Parte& p,
                const QString& legendaPais) {
    d.caixa(x, y, w, h);
    d.texto(x + 2, y + 1, 80, 10, titulo, 6, true);
    d.texto(x + 82, y + 1, w - 84, 10, p.nome, 7, true);
    // The lines are gathered in one list and drawn as one text, so a missing line moves the
    // following ones up.
    QStringList l;
    l << QStringLiteral("ENDEREÇO: ") + p.endereco1;
    // With a name present, the second address line is kept even when empty, so that the rows of
    // two blocks side by side stay level. The taker's block gives it up.
    if (!p.enderecoEmUmaLinha && (!p.endereco2.isEmpty() || !p.nome.isEmpty()))
        l << QStringLiteral("                 ") + p.endereco2;
    l << QStringLiteral("MUNICÍPIO: ") + p.municipio + QStringLiteral("      CEP: ") + p.cep;
    l << QStringLiteral("CNPJ/CPF: ") + p.doc + QStringLiteral("      INSCRIÇÃO ESTADUAL: ") + p.ie;
    l << legendaPais + QStringLiteral(": ") + p.pais + QStringLiteral("      FONE: ") + p.fone;
    // An absent party prints five bare captions, in place of lines ending in stray separators.
    if (p.nome.isEmpty())
        l = QStringList{QStringLiteral("ENDEREÇO:"), QString(), QStringLiteral("MUNICÍPIO:      CEP:"),
                        QStringLiteral("CNPJ/CPF:      INSCRIÇÃO ESTADUAL:"),
                        legendaPais + QStringLiteral(":      FONE:")};
    d.texto(x + 2, y + 12, w - 4, h - 12, l.join(QLatin1Char('\n')), 6);
}

// The watermark picture, when its file exists; null otherwise.
QImage marcaDagua(const TOrtaCTeDACTeRL& o) {
    // An unset path and a missing file are treated alike, as no watermark. A file that is no
    // readable picture also gives a null image, which the callers test for.
    if (o.MarcadAgua.trimmed().isEmpty() || !QFileInfo(o.MarcadAgua).isFile())
        return QImage();
    return QImage(o.MarcadAgua);
}

void partes(Desenho& d, const Contexto& x) {
    const TCTe& c = x.c;
    // Drawn first, so the parties' boxes and texts lie over it.
    if (const QImage marca = marcaDagua(x.o); !marca.isNull())
        d.imagem(0, 44, kLargura, kAlturaPartes - 44, marca);
    // The operation code is filled to four digits.
    campo(d, 0, 0, kLargura, 22, QStringLiteral("CFOP - NATUREZA DA OPERAÇÃO"),
          QStringLiteral("%1").arg(c.ide.CFOP, 4, 10, QLatin1Char('0')) + QStringLiteral(" - ") +
              c.ide.natOp);
    campo(d, 0, 22, 370, 22, QStringLiteral("ORIGEM DA PRESTAÇÃO"),
          municipio(c.ide.xMunIni, c.ide.UFIni, c.ide.cMunIni));
    campo(d, 370, 22, kLargura - 370, 22, QStringLiteral("DESTINO DA PRESTAÇÃO"),
          municipio(c.ide.xMunFim, c.ide.UFFim, c.ide.cMunFim));
    blocoParte(d, 0, 44, 370, 72, QStringLiteral("REMETENTE"),
               parte(c.rem.xNome, c.rem.enderReme, c.rem.CNPJCPF, c.rem.IE, c.rem.fone),
               QStringLiteral("PAÍS"));
    blocoParte(d, 370, 44, kLargura - 370, 72, QStringLiteral("DESTINATÁRIO"),
               parte(c.dest.xNome, c.dest.enderDest, c.dest.CNPJCPF, c.dest.IE, c.dest.fone),
               QStringLiteral("PAIS"));
    blocoParte(d, 0, 116, 370, 72, QStringLiteral("EXPEDIDOR"),
               parte(c.exped.xNome, c.exped.enderExped, c.exped.CNPJCPF, c.exped.IE, c.exped.fone),
               QStringLiteral("PAIS"));
    blocoParte(d, 370, 116, kLargura - 370, 72, QStringLiteral("RECEBEDOR"),
               parte(c.receb.xNome, c.receb.enderReceb, c.receb.CNPJCPF, c.receb.IE, c.receb.fone),
               QStringLiteral("PAÍS"));
    // Full width and lower than the other blocks, which works because tomador returns its address
    // on one line.
    blocoParte(d, 0, 188, kLargura, kAlturaPartes - 188, QStringLiteral("TOMADOR DO SERVIÇO"), tomador(c),
               QStringLiteral("PAÍS"));
}

// Used for model 67 and for the simplified types. Model 67 prints town, state and code of the
// start and end points; the simplified types print the state alone.
void partesOS(Desenho& d, const Contexto& x) {
    const TCTe& c = x.c;
    const bool os = c.ide.modelo == 67;
    campo(d, 0, 0, 247, 22, QStringLiteral("INÍCIO DA PRESTAÇÃO"),
          os ? municipio(c.ide.xMunIni, c.ide.UFIni, c.ide.cMunIni) : c.ide.UFIni);
    campo(d, 247, 0, 247, 22, QStringLiteral("TÉRMINO DA PRESTAÇÃO"),
          os ? municipio(c.ide.xMunFim, c.ide.UFFim, c.ide.cMunFim) : c.ide.UFFim);
    // One state per stage of the route, in stored order: "SP - MG - BA".
    QStringList ufs;
    for (const TinfPercursoCollectionItem& i : c.ide.infPercurso)
        ufs << i.UFPer;
    campo(d, 494, 0, kLargura - 494, 22, QStringLiteral("PERCURSO DO VEÍCULO"),
          ufs.join(QStringLiteral(" - ")));
    // The taker comes from c.toma here, not from ide.toma4 or ide.toma03 as in tomador.
    const TToma& t = c.toma;
    Parte p = parte(t.xNome, t.enderToma, t.CNPJCPF, t.IE, t.fone);
    if (!p.nome.isEmpty())
        umaLinhaDeEndereco(p, t.enderToma);
    blocoParte(d, 0, 22, kLargura, kAlturaOS - 22, QStringLiteral("TOMADOR DO SERVIÇO"), p,
               QStringLiteral("PAÍS"));
}

double alturaCarga(const Contexto& x) {
    // The tallest of the five quantity columns sets the height, and one line is the least. With
    // three entries in one column the band is 24 + 16 + 30 = 70 units.
    int maior = 1;
    for (const QStringList& col : dacte::Quantidades(x.c))
        maior = qMax(maior, int(col.size()));
    return 24 + 16 + maior * 10;
}

void carga(Desenho& d, const Contexto& x, double h) {
    const TCTe& c = x.c;
    // carga must read the same source as dacte::Quantidades, which makes the same choice for the
    // simplified types.
    const TInfCarga& g = simplificado(c) ? c.infCarga : c.infCTeNorm.infCarga;
    campo(d, 0, 0, 300, 24, QStringLiteral("PRODUTO PREDOMINANTE"), g.proPred);
    campo(d, 300, 0, 280, 24, QStringLiteral("OUTRAS CARACTERÍSTICAS DA CARGA"), g.xOutCat);
    campo(d, 580, 0, kLargura - 580, 24, QStringLiteral("VALOR TOTAL DA MERCADORIA"), dinheiro(g.vCarga));
    const auto q = dacte::Quantidades(c);
    // The order has to follow the column indexes filled by dacte::Quantidades: 0 gross, 1
    // calculation base, 2 measured, 3 volume, 4 units.
    static const char* const kTitulos[] = {"PESO BRUTO (Kg)", "PESO BASE CÁLC. (Kg)", "PESO AFERIDO (Kg)",
                                           "CUBAGEM (M3)", "QTDE. VOLUMES (Unid)"};
    const bool v3 = c.infCTe.versao >= 3;
    const double xs[] = {5, 118, 232, 341, 456};
    // The last column reaches 736 in version 3 and later. In earlier layouts it stops at 596,
    // leaving the space from 600 on for the insurance data.
    const double ws[] = {100, 100, 100, 100, v3 ? 280.0 : 140.0};
    d.caixa(0, 24, kLargura, h - 24);
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            d.linha(xs[i] - 6, 24, xs[i] - 6, h, Qt::black, 1);
        d.texto(xs[i], 25, ws[i], 10, QString::fromUtf8(kTitulos[i]), 6);
        d.texto(xs[i], 37, ws[i], h - 38, q[size_t(i)].join(QLatin1Char('\n')), 7, true);
    }
    if (!v3) {
        // Several insurers share the same four lines, with their values separated by commas in the
        // same order in each line.
        QStringList nomes, resp, apol, aver;
        for (const TSegCollectionItem& s : c.infCTeNorm.seg) {
            nomes << s.xSeg;
            resp << TpRspSeguroToStrText(s.respSeg);
            apol << s.nApol;
            aver << s.nAver;
        }
        d.linha(600, 24, 600, h, Qt::black, 1);
        d.texto(603, 25, 136, 10, QStringLiteral("NOME DA SEGURADORA"), 6);
        d.texto(603, 35, 136, 10, nomes.join(QStringLiteral(", ")), 6);
        d.texto(603, 45, 136, 10, QStringLiteral("RESPONSÁVEL: ") + resp.join(QStringLiteral(", ")), 6);
        d.texto(603, 55, 136, 10, QStringLiteral("NÚMERO DA APÓLICE: ") + apol.join(QStringLiteral(", ")), 6);
        d.texto(603, 65, 136, 10, QStringLiteral("NÚMERO DA AVERBAÇÃO: ") + aver.join(QStringLiteral(", ")),
                6);
    }
}

void complemento(Desenho& d, const Contexto& x) {
    const TCTe& c = x.c;
    d.caixa(0, 0, kLargura, kAlturaComplemento);
    d.texto(0, 1, kLargura, 12, QStringLiteral("CT-e COMPLEMENTADO"), 8, true,
            Qt::AlignHCenter | Qt::AlignTop);
    QStringList col[2];
    // Up to version 3 there is one complemented key. Later layouts have a list, dealt out in turn:
    // entries 0, 2 and 4 go left, 1, 3 and 5 go right.
    if (c.infCTe.versao <= 3) {
        col[0] << c.infCteComp.chave;
    } else {
        for (int i = 0; i < c.infCteComp10.Count(); ++i)
            col[i % 2] << c.infCteComp10[i].chCTe;
    }
    for (int i = 0; i < 2; ++i) {
        d.texto(3 + i * 370, 14, 365, 10, QStringLiteral("CHAVE DO CT-E COMPLEMENTADO"), 6);
        d.texto(3 + i * 370, 25, 365, 55, col[i].join(QLatin1Char('\n')), 7, true);
    }
}

double alturaValores(const TCTe& c) {
    // The tax row ends at 84 + 33 = 117, and model 67 adds a row of 27 for the federal taxes,
    // giving 144. valores and desenharCTe both take the height from here.
    return c.ide.modelo == 67 ? 144 : 117;
}

void valores(Desenho& d, const Contexto& x) {
    const TCTe& c = x.c;
    const double h = alturaValores(c);
    d.caixa(0, 0, kLargura, h);
    d.texto(0, 1, kLargura, 12, QStringLiteral("COMPONENTES DO VALOR DA PRESTAÇÃO DE SERVIÇO"), 7, true,
            Qt::AlignHCenter | Qt::AlignTop);
    const auto cols = dacte::Componentes(c);
    for (int i = 0; i < 3; ++i) {
        // Three component columns of 180 units fill the band up to 540, where the totals begin.
        const double x0 = i * 180;
        d.texto(x0 + 3, 14, 110, 10, QStringLiteral("NOME"), 6);
        d.texto(x0 + 115, 14, 60, 10, QStringLiteral("VALOR"), 6, false, Qt::AlignRight | Qt::AlignTop);
        d.texto(x0 + 3, 24, 110, 44, cols[size_t(i)].nomes.join(QLatin1Char('\n')), 7);
        d.texto(x0 + 115, 24, 60, 44, cols[size_t(i)].valores.join(QLatin1Char('\n')), 7, false,
                Qt::AlignRight | Qt::AlignTop);
        d.linha(x0 + 180, 13, x0 + 180, 70, Qt::black, 1);
    }
    // The simplified types keep their totals in c.total, the others in c.vPrest.
    const bool simp = simplificado(c);
    campo(d, 540, 13, kLargura - 540, 28, QStringLiteral("VALOR TOTAL DO SERVIÇO"),
          dinheiro(simp ? c.total.vTPrest : c.vPrest.vTPrest), 9);
    campo(d, 540, 41, kLargura - 540, 29, QStringLiteral("VALOR A RECEBER"),
          dinheiro(simp ? c.total.vTRec : c.vPrest.vRec), 9);
    d.linha(0, 13, kLargura, 13, Qt::black, 1);
    d.linha(0, 70, kLargura, 70, Qt::black, 1);
    d.texto(0, 71, kLargura, 12, QStringLiteral("INFORMAÇÕES RELATIVAS AO IMPOSTO"), 7, true,
            Qt::AlignHCenter | Qt::AlignTop);
    const TICMS& icms = c.imp.ICMS;
    QString bc, aliq, valor, red, st;
    const bool v3 = c.infCTe.versao >= 3;
    // The situation code selects which member of ICMS holds the figures. A situation not listed
    // here leaves the five values blank, and the band then shows the situation's text alone.
    switch (icms.SituTrib) {
    case TCSTIcms::cst00:
        bc = dinheiro(icms.ICMS00.vBC), aliq = dinheiro(icms.ICMS00.pICMS),
        valor = dinheiro(icms.ICMS00.vICMS);
        break;
    case TCSTIcms::cst20:
        bc = dinheiro(icms.ICMS20.vBC), aliq = dinheiro(icms.ICMS20.pICMS),
        valor = dinheiro(icms.ICMS20.vICMS);
        red = dinheiro(icms.ICMS20.pRedBC);
        break;
    case TCSTIcms::cst60:
        // The figures of this case are the ones withheld earlier in the chain. Version 3 and later
        // print the amount as the ICMS value; before that it goes to the ICMS ST field, which only
        // the older layout has.
        bc = dinheiro(icms.ICMS60.vBCSTRet), aliq = dinheiro(icms.ICMS60.pICMSSTRet);
        (v3 ? valor : st) = dinheiro(icms.ICMS60.vICMSSTRet);
        break;
    case TCSTIcms::cst90:
        bc = dinheiro(icms.ICMS90.vBC), aliq = dinheiro(icms.ICMS90.pICMS),
        valor = dinheiro(icms.ICMS90.vICMS);
        red = dinheiro(icms.ICMS90.pRedBC);
        break;
    case TCSTIcms::cstICMSOutraUF:
        bc = dinheiro(icms.ICMSOutraUF.vBCOutraUF), aliq = dinheiro(icms.ICMSOutraUF.pICMSOutraUF);
        valor = dinheiro(icms.ICMSOutraUF.vICMSOutraUF), red = dinheiro(icms.ICMSOutraUF.pRedBCOutraUF);
        break;
    default:
        break;
    }
    const double y = 84;
    campo(d, 0, y, 250, 33, QStringLiteral("SITUAÇÃO TRIBUTÁRIA"),
          dfeConversao::CSTICMSToStrTagPosText(icms.SituTrib));
    campo(d, 250, y, 120, 33, QStringLiteral("BASE DE CÁLCULO"), bc);
    campo(d, 370, y, 100, 33, QStringLiteral("ALÍQ. ICMS"), aliq);
    campo(d, 470, y, 110, 33, QStringLiteral("VALOR ICMS"), valor);
    // Without the ICMS ST field the reduction field takes its width too, so the row still ends at
    // the band's edge.
    if (v3) {
        campo(d, 580, y, kLargura - 580, 33, QStringLiteral("% RED.BC.CALC."), red);
    } else {
        campo(d, 580, y, 80, 33, QStringLiteral("% RED.BC.CALC."), red);
        campo(d, 660, y, kLargura - 660, 33, QStringLiteral("ICMS ST"), st);
    }
    if (c.ide.modelo == 67) {
        const TinfTribFed& f = c.imp.infTribFed;
        // The five federal taxes share the width equally, 148.2 units apiece.
        const std::pair<const char*, Currency> fed[] = {{"VALOR DO PIS", f.vPIS},
                                                        {"VALOR COFINS", f.vCOFINS},
                                                        {"VALOR DO IMPOSTO DE RENDA", f.vIR},
                                                        {"VALOR DO INSS", f.vINSS},
                                                        {"VALOR DO CSLL", f.vCSLL}};
        for (int i = 0; i < 5; ++i)
            campo(d, i * (kLargura / 5), 117, kLargura / 5, 27, QString::fromUtf8(fed[i].first),
                  dinheiro(fed[i].second));
    }
}

// desenharCTe asks this both when it builds the list, which fixes the number of pages, and when it
// draws the band. The two uses must agree, or pages would be counted for rows that are not drawn.
bool comDocumentos(const TCTe& c) {
    const TpcteTipoCTe t = c.ide.tpCTe;
    return c.ide.modelo != 67 && (t == TpcteTipoCTe::tcNormal || t == TpcteTipoCTe::tcComplemento ||
                                  t == TpcteTipoCTe::tcSubstituto || simplificado(c));
}

double alturaDocumentos(int linhas) {
    // 36 units for the title and captions, 12 per row and 4 at the foot: ten rows take 160.
    return 36 + linhas * kAlturaLinha + 4;
}

// inicio is the first row of this page in docs.linhas and quantas how many follow. Both come from
// LinhasPorPagina, which keeps the sum within the list. With zero rows the frame and captions are
// still drawn.
void documentos(Desenho& d, const dacte::Documentos& docs, int inicio, int quantas) {
    const double h = alturaDocumentos(quantas);
    d.caixa(0, 0, kLargura, h);
    d.texto(0, 1, kLargura, 12, QStringLiteral("DOCUMENTOS ORIGINÁRIOS"), 7, true,
            Qt::AlignHCenter | Qt::AlignTop);
    d.linha(0, 14, kLargura, 14, Qt::black, 1);
    for (int col = 0; col < 2; ++col) {
        const double x0 = 3 + col * 371;
        QString titulo =
            QStringLiteral("TP DOC.").leftJustified(33, QLatin1Char(' ')) +
            docs.legendaMeio.leftJustified(docs.legendaMeio.size() < 19 ? 20 : 54, QLatin1Char(' ')) +
            docs.legendaDireita;
        d.texto(x0, 18, 366, 12, titulo, 7, true, Qt::AlignLeft | Qt::AlignTop, Qt::black, false, true);
        // The rows of a column are one text block, so an unused cell has to remain as an empty
        // line.
        QStringList linhas;
        for (int i = inicio; i < inicio + quantas; ++i)
            linhas << dacte::TextoDocumento(docs.linhas[i], col);
        d.texto(x0, 32, 366, quantas * kAlturaLinha + 2, linhas.join(QLatin1Char('\n')), 7, false,
                Qt::AlignLeft | Qt::AlignTop, Qt::black, false, true);
    }
    d.linha(370.5, 14, 370.5, h, Qt::black, 1);
}

double alturaAnulado(const TCTe& c) {
    // Zero for the other types, which the caller takes as no band.
    return c.ide.tpCTe == TpcteTipoCTe::tcAnulacao || c.ide.tpCTe == TpcteTipoCTe::tcSubstituto ? 44 : 0;
}

void anulado(Desenho& d, const Contexto& x) {
    const TCTe& c = x.c;
    const QString palavra = c.ide.modelo == 67 ? QStringLiteral("CT-E OS") : QStringLiteral("CT-E");
    // The document number is cut from the bare key and filled to 17 characters, followed by the
    // grouped key; the fixed-width font lines it up with the caption above.
    const auto linhaChave = [](const QString& chave) {
        const QString k = OrtaUtil::OnlyNumber(chave);
        return numeroChave(k).leftJustified(17, QLatin1Char(' ')) + chaveFormatada(k);
    };
    const QString numero =
        QStringLiteral("NÚMERO").leftJustified(24, QLatin1Char(' ')) + QStringLiteral("CHAVE  ");
    d.caixa(0, 0, kLargura, 44);
    d.texto(0, 1, kLargura, 12, QStringLiteral("CT-e  ANULADO / SUBSTITUÍDO"), 7, true,
            Qt::AlignHCenter | Qt::AlignTop);
    // An annulment names one CT-e, the annulled one. A replacement names two: the replaced CT-e on
    // the left and the annulling one on the right.
    if (c.ide.tpCTe == TpcteTipoCTe::tcAnulacao) {
        d.texto(3, 15, 366, 12, numero + palavra + QStringLiteral("  ANUALADO"), 7, true, Qt::AlignLeft,
                Qt::black, false, true);
        d.texto(3, 28, 366, 12, linhaChave(c.infCteAnu.chCTe), 7, false, Qt::AlignLeft, Qt::black, false,
                true);
    } else {
        d.texto(3, 15, 366, 12, numero + palavra + QStringLiteral("  SUBSTITUÍDO"), 7, true, Qt::AlignLeft,
                Qt::black, false, true);
        d.texto(3, 28, 366, 12, linhaChave(c.infCTeNorm.infCteSub.chCte), 7, false, Qt::AlignLeft, Qt::black,
                false, true);
        d.texto(374, 15, 366, 12, numero + palavra + QStringLiteral("  DE ANULAÇÃO"), 7, true, Qt::AlignLeft,
                Qt::black, false, true);
        d.texto(374, 28, 366, 12, linhaChave(c.infCTeNorm.infCteSub.refCteAnu), 7, false, Qt::AlignLeft,
                Qt::black, false, true);
    }
}

double alturaObservacoes(const Contexto& x, double maximo) {
    const QStringList l = dacte::Observacoes(x.c, x.o.CaractereQuebraDeLinha(), x.o.EPECEnviado);
    // Ten units per line and 24 for the title and edges: three lines need 54. When a status mark
    // is to be printed the band is at least 68, as the mark is set in 18 px. The caller's limit
    // comes last and wins over both.
    double h = l.size() * 10 + 24;
    if (!dacte::Marca(x.c, x.o.Cancelada).isEmpty())
        h = qMax(h, 68.0);
    return qMin(h, maximo);
}

void observacoes(Desenho& d, const Contexto& x, double h) {
    d.caixa(0, 0, kLargura, h);
    d.texto(0, 1, kLargura, 12, QStringLiteral("OBSERVAÇÕES"), 7, true, Qt::AlignHCenter | Qt::AlignTop);
    // Has to be called with the same arguments as in alturaObservacoes, or the text would not
    // match the height reserved for it.
    const QStringList l = dacte::Observacoes(x.c, x.o.CaractereQuebraDeLinha(), x.o.EPECEnviado);
    d.texto(3, 14, kLargura - 6, h - 15, l.join(QLatin1Char('\n')), 7);
    const QString marca = dacte::Marca(x.c, x.o.Cancelada);
    // Drawn after the text, in grey and centred, so it lies over the observations.
    if (!marca.isEmpty())
        d.texto(0, 18, kLargura, h - 18, marca, 18, true, Qt::AlignCenter, kCinza);
}

bool comRodo(const TCTe& c) {
    // Only these two types print the road band; a complement or replacement by road goes without
    // it.
    return c.ide.modal == TModal::mdRodoviario &&
           (c.ide.tpCTe == TpcteTipoCTe::tcNormal || c.ide.tpCTe == TpcteTipoCTe::tcCTeSimp);
}

void rodo(Desenho& d, const Contexto& x) {
    const TCTe& c = x.c;
    // The simplified type keeps the road data in c.infModal, the normal one in c.infCTeNorm.
    const TRodo& r = c.ide.tpCTe == TpcteTipoCTe::tcCTeSimp ? c.infModal.rodo : c.infCTeNorm.rodo;
    const bool v3 = c.infCTe.versao >= 3;
    QString titulo = QStringLiteral("DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO");
    QString entrega;
    if (!v3) {
        titulo += r.lota == TpcteLotacao::ltSim ? QStringLiteral(" - LOTAÇÃO")
                                                : QStringLiteral(" - CARGA FRACIONADA");
        // Before version 3 the road data has its own expected date, and the scheduled delivery
        // date stands in when that is not valid. From version 3 on only the scheduled date is
        // used.
        entrega = r.dPrev.isValid() ? data(r.dPrev, "dd/MM/yyyy")
                                    : data(c.compl_.Entrega.comData.dProg, "dd/MM/yyyy");
    } else {
        entrega = data(c.compl_.Entrega.comData.dProg, "dd/MM/yyyy");
    }
    d.caixa(0, 0, kLargura, kAlturaRodo);
    d.texto(0, 1, kLargura, 12, titulo, 7, true, Qt::AlignHCenter | Qt::AlignTop);
    campo(d, 0, 13, 150, 31, QStringLiteral("RNTRC DA EMPRESA"), r.RNTRC);
    // From version 3 on these two fields are not printed. The fields to their right keep their
    // places, so the room from 150 to 320 stays blank.
    if (!v3) {
        campo(d, 150, 13, 100, 31, QStringLiteral("CIOT"), r.CIOT);
        campo(d, 250, 13, 70, 31, QStringLiteral("LOTAÇÃO"),
              r.lota == TpcteLotacao::ltSim ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
    }
    campo(d, 320, 13, 120, 31, QStringLiteral("DATA PREVISTA DE ENTREGA"), entrega);
    campo(d, 440, 13, kLargura - 440, 31, QString(),
          QStringLiteral(
              "ESTE CONHECIMENTO DE TRANSPORTE ATENDE À LEGISLAÇÃO DE TRANSPORTE RODOVIÁRIO EM VIGOR"),
          7);
}

QString memo(const TObsContCollection& l, const QString& quebra, const QString& antes = QString()) {
    QStringList r;
    // The text in antes goes first, ahead of the "field: text" lines of the list.
    if (!antes.trimmed().isEmpty())
        r << trocarBR(antes);
    for (const TObsContCollectionItem& i : l)
        r << trocarBR(i.xCampo + QStringLiteral(": ") + i.xTexto);
    QString s = r.join(QLatin1Char('\n'));
    // Replaced after joining, so the break mark works in all the entries at once. An empty mark
    // has to be skipped: replacing an empty string would insert a line break at every position.
    if (!quebra.isEmpty())
        s.replace(quebra, QStringLiteral("\n"));
    return s;
}

double alturaReservado(const Contexto& x) {
    const QString q = x.o.CaractereQuebraDeLinha();
    // Lines are counted by their breaks, and empty text counts as none.
    const auto linhas = [](const QString& s) {
        return s.isEmpty() ? 0 : int(s.count(QLatin1Char('\n'))) + 1;
    };
    const int n =
        qMax(linhas(memo(x.c.compl_.ObsCont, q)), linhas(memo(x.c.compl_.ObsFisco, q, x.c.imp.infAdFisco)));
    // The longer of the two columns sets the height: five lines give 16 + 50 = 66 units, and below
    // three lines the minimum of 40 applies. reservado calls memo with the same arguments, so text
    // and height agree.
    return qMax(40.0, 16 + n * 10.0);
}

void reservado(Desenho& d, const Contexto& x, double h) {
    const QString q = x.o.CaractereQuebraDeLinha();
    d.caixa(0, 0, kLargura, h);
    d.linha(450, 0, 450, h, Qt::black, 1);
    d.texto(3, 1, 440, 12, QStringLiteral("USO EXCLUSIVO DO EMISSOR DO CT-E"), 7, true);
    d.texto(453, 1, 285, 12, QStringLiteral("RESERVADO AO FISCO"), 7, true);
    d.texto(3, 14, 444, h - 15, memo(x.c.compl_.ObsCont, q), 7);
    d.texto(453, 14, 285, h - 15, memo(x.c.compl_.ObsFisco, q, x.c.imp.infAdFisco), 7);
}

void sistema(Desenho& d, const Contexto& x) {
    if (x.o.ImprimirHoraSaida) {
        // A fixed print time, when one is set, replaces the clock, which makes the same document
        // come out the same twice.
        const QDateTime agora =
            x.o.DataHoraImpressao.isValid() ? x.o.DataHoraImpressao : QDateTime::currentDateTime();
        QString s = QStringLiteral("DATA / HORA DA IMPRESSÃO: ") + data(agora, "dd/MM/yyyy HH:mm:ss");
        if (!x.o.Usuario.isEmpty())
            s += QStringLiteral(" - ") + x.o.Usuario;
        d.texto(0, 2, 400, 12, s, 6);
    }
    if (!x.o.Sistema.isEmpty())
        d.texto(400, 2, kLargura - 400, 12, x.o.Sistema, 6, false, Qt::AlignRight | Qt::AlignTop);
}

// A band of captioned columns with one line per item.
struct Tabela {
    // The widths in colunas should add up to the band, so the tables below give the last column
    // the remainder, such as kLargura - 610. A table without rows is the sign for "not printed".
    QString titulo;
    QList<std::pair<QString, double>> colunas; // caption and width
    QList<QStringList> linhas;                 // one text per column
};

double alturaTabela(const Tabela& t) {
    // 26 units for title and captions, 10 per row and 2 at the foot: three rows take 58. Zero for
    // an empty table, which the callers test before drawing.
    return t.linhas.isEmpty() ? 0 : 26 + t.linhas.size() * 10.0 + 2;
}

void desenharTabela(Desenho& d, const Tabela& t) {
    const double h = alturaTabela(t);
    d.caixa(0, 0, kLargura, h);
    d.texto(0, 1, kLargura, 12, t.titulo, 7, true, Qt::AlignHCenter | Qt::AlignTop);
    d.linha(0, 13, kLargura, 13, Qt::black, 1);
    double x = 0;
    for (qsizetype i = 0; i < t.colunas.size(); ++i) {
        const double w = t.colunas[i].second;
        if (i > 0)
            d.linha(x, 13, x, h, Qt::black, 1);
        d.texto(x + 2, 14, w - 4, 10, t.colunas[i].first, 6);
        // Turns rows into columns, since a column is drawn as one text. value() gives an empty
        // string where a row has fewer cells, so the later rows keep their line.
        QStringList coluna;
        for (const QStringList& l : t.linhas)
            coluna << l.value(i);
        d.texto(x + 2, 25, w - 4, h - 26, coluna.join(QLatin1Char('\n')), 7);
        x += w;
    }
}

// A decimal with a comma, without grouping or trailing zeros.
QString decimalSimples(const Currency& v) {
    QString s = v.toString(4);
    // Zeros are cut only behind a decimal point, otherwise "1500" would shrink to "15".
    // "1500.5000" becomes "1500,5", and "20.0000" loses its zeros and then the point, giving "20".
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// No modal or type is tested here: a CT-e without dangerous goods gives an empty table and so no
// band.
Tabela tabelaPerigosos(const TCTe& c) {
    Tabela t{QStringLiteral("INFORMAÇÕES SOBRE OS PRODUTOS PERIGOSOS"),
             {{QStringLiteral("NRO. ONU"), 80},
              {QStringLiteral("NOME APROPRIADO"), 250},
              {QStringLiteral("CLASSE/SUBCLASSE E RISCO SUBSIDIÁRIO"), 170},
              {QStringLiteral("GRUPO DE EMBALAGEM"), 110},
              {QStringLiteral("QTDE TOTAL PRODUTO"), kLargura - 610}},
             {}};
    for (const TPeriCollectionItem& i : c.infCTeNorm.peri)
        t.linhas << QStringList{i.nONU, i.xNomeAE, i.xClaRisco, i.grEmb, i.qTotProd};
    return t;
}

Tabela tabelaVeiculosNovos(const TCTe& c) {
    Tabela t{QStringLiteral("INFORMAÇÕES SOBRE OS VEÍCULOS NOVOS TRANSPORTADOS"),
             {{QStringLiteral("CHASSI"), 170},
              {QStringLiteral("COR"), 150},
              {QStringLiteral("MARCA/MODELO"), 150},
              {QStringLiteral("VR. UNIT. DO VEÍCULO"), 135},
              {QStringLiteral("FRETE UNITARIO"), kLargura - 605}},
             {}};
    // Prices go through decimalSimples, so they show up to four decimals and no trailing zeros,
    // unlike the money fields elsewhere on the page.
    for (const TVeicNovosCollectionItem& i : c.infCTeNorm.veicNovos)
        t.linhas << QStringList{i.chassi, i.cCor + QStringLiteral(" - ") + i.xCor, i.cMod,
                                decimalSimples(i.vUnit), decimalSimples(i.vFrete)};
    return t;
}

Tabela tabelaSeguro(const TCTe& c) {
    Tabela t{QStringLiteral("SEGURO DA VIAGEM"),
             {{QStringLiteral("RESPONSÁVEL"), 200},
              {QStringLiteral("NOME DA SEGURADORA"), 340},
              {QStringLiteral("NÚMERO DA APÓLICE"), kLargura - 540}},
             {}};
    // The insurance table is for model 67 and the multimodal service. Other documents get a table
    // without rows, which has height 0.
    if (c.ide.modelo != 67 && c.ide.modal != TModal::mdMultimodal)
        return t;
    static const char* const kResp[] = {"Remetente",    "Expedidor", "Recebedor",
                                        "Destinatário", "Emitente",  "Tomador"};
    for (const TSegCollectionItem& i : c.infCTeNorm.seg) {
        // The enumeration value is used as the index, so kResp must keep its order. A value beyond
        // the six names prints an empty cell.
        const int r = int(i.respSeg);
        t.linhas << QStringList{r < 6 ? QString::fromUtf8(kResp[r]) : QString(), i.xSeg, i.nApol};
    }
    return t;
}

Tabela tabelaFluxo(const TCTe& c) {
    Tabela t{
        QStringLiteral("PREVISÃO DO FLUXO DA CARGA"),
        {{QStringLiteral("SIGLA/CÓD. INT. DA FILIAL/PORTO/ESTAÇÃO/AEROPORTO DE ORIGEM"), 247},
         {QStringLiteral("SIGLA/CÓD. INT. DA FILIAL/PORTO/ESTAÇÃO/AEROPORTO DE PASSAGEM"), 247},
         {QStringLiteral("SIGLA/CÓD. INT. DA FILIAL/PORTO/ESTAÇÃO/AEROPORTO DE DESTINO"), kLargura - 494}},
        {}};
    // The cargo flow is printed for air from version 3 on, and not for model 67.
    if (c.infCTe.versao < 3 || c.ide.modelo == 67 || c.ide.modal != TModal::mdAereo)
        return t;
    const TFluxo& f = c.compl_.fluxo;
    // At least one row, so that origin and destination appear even without points of passage. With
    // two points there are two rows, and the second has only its middle cell filled.
    const int n = qMax(1, c.compl_.fluxo.pass.Count());
    for (int i = 0; i < n; ++i)
        t.linhas << QStringList{i == 0 ? f.xOrig : QString(),
                                i < f.pass.Count() ? f.pass[i].xPass : QString(),
                                i == 0 ? f.xDest : QString()};
    return t;
}

bool comLotacao(const TCTe& c) {
    // The full-load block exists only in layouts below version 3, for the type that keeps its road
    // data in c.infCTeNorm. When true the caller counts and moves down 107 units, the 71 + 36
    // drawn by lotacao.
    return comRodo(c) && c.infCTe.versao < 3 && c.ide.tpCTe != TpcteTipoCTe::tcCTeSimp &&
           c.infCTeNorm.rodo.lota == TpcteLotacao::ltSim;
}

void lotacao(Desenho& d, const TCTe& c) {
    const TRodo& r = c.infCTeNorm.rodo;
    // One list per printed column. A vehicle or toll entry adds to all of its lists, so the same
    // line in neighbouring columns belongs to the same entry.
    QStringList tipos, placas, ufs, rntrcs, forn, compra, resp, lacres;
    for (const TVeicCollectionItem& v : r.veic) {
        tipos << (v.tpVeic == TpcteTipoVeiculo::tvReboque ? QStringLiteral("Reboque")
                                                          : QStringLiteral("Tração"));
        placas << v.placa;
        ufs << v.UF;
        rntrcs << v.Prop.RNTRC;
    }
    for (const TValePedCollectionItem& v : r.valePed) {
        forn << cnpjCpf(v.CNPJForn);
        compra << v.nCompra;
        resp << cnpjCpf(v.CNPJPg);
    }
    // The slash is part of the entry and the list is joined without a separator: seals 12 and 15
    // print as "12/15/".
    for (const TLacreCollectionItem& l : r.lacRodo)
        lacres << l.nLacre + QLatin1Char('/');
    const auto j = [](const QStringList& l) { return l.join(QLatin1Char('\n')); };
    d.caixa(0, 0, kLargura, 107);
    d.texto(2, 1, 360, 10, QStringLiteral("IDENTIFICAÇÃO DO CONJ. TRANSPORTADOR"), 6, true);
    d.texto(372, 1, 360, 10, QStringLiteral("INFORMAÇÕES REFERENTES AO VALE-PEDÁGIO"), 6, true);
    campo(d, 0, 11, 90, 60, QStringLiteral("TIPO"), j(tipos), 7, false);
    campo(d, 90, 11, 100, 60, QStringLiteral("PLACA"), j(placas), 7, false);
    campo(d, 190, 11, 40, 60, QStringLiteral("UF"), j(ufs), 7, false);
    campo(d, 230, 11, 140, 60, QStringLiteral("RNTRC"), j(rntrcs), 7, false);
    campo(d, 370, 11, 125, 60, QStringLiteral("CNPJ FORNECEDOR"), j(forn), 7, false);
    campo(d, 495, 11, 120, 60, QStringLiteral("NÚMERO COMPROVANTE"), j(compra), 7, false);
    campo(d, 615, 11, kLargura - 615, 60, QStringLiteral("CNPJ RESPONSÁVEL"), j(resp), 7, false);
    // There is room for one driver, so the first is printed. With an empty list both fields stay
    // blank.
    const TMotoCollectionItem* m = r.moto.Count() > 0 ? &r.moto[0] : nullptr;
    campo(d, 0, 71, 250, 36, QStringLiteral("NOME DO MOTORISTA"), m ? m->xNome : QString(), 7);
    campo(d, 250, 71, 120, 36, QStringLiteral("CPF DO MOTORISTA"), m ? cnpjCpf(m->CPF) : QString(), 7);
    campo(d, 370, 71, kLargura - 370, 36, QStringLiteral("IDENTIFICAÇÃO DOS LACRES EM TRÂNSITO"),
          lacres.join(QString()), 7);
}

bool comAereo(const TCTe& c) {
    // Where this holds the caller reserves 97 units, the 74 + 23 that aereo draws.
    return c.ide.modal == TModal::mdAereo && c.ide.tpCTe == TpcteTipoCTe::tcNormal;
}

void aereo(Desenho& d, const TCTe& c) {
    const TAereo& a = c.infCTeNorm.aereo;
    d.caixa(0, 0, kLargura, 97);
    d.texto(0, 1, kLargura, 12, QStringLiteral("INFORMAÇÕES ESPECÍFICAS DO MODAL AÉREO"), 7, true,
            Qt::AlignHCenter | Qt::AlignTop);
    campo(d, 0, 13, 370, 28, QStringLiteral("CARACTERISTICAS ADICIONAIS DO SERVIÇO"), c.compl_.xCaracSer, 7);
    campo(d, 370, 13, 250, 28, QStringLiteral("CARACTERISTICAS ADICIONAIS DO TRANSPORTE"), c.compl_.xCaracAd,
          7);
    campo(d, 620, 13, kLargura - 620, 28, QStringLiteral("NÚMERO OPERACIONAL"), a.nOCA, 7);
    d.texto(2, 42, 300, 9, QStringLiteral("DADOS DA TARIFA"), 6, true);
    campo(d, 0, 51, 100, 23, QStringLiteral("TRECHO"), QString(), 7);
    campo(d, 100, 51, 60, 23, QStringLiteral("CL"), a.tarifa.CL, 7);
    campo(d, 160, 51, 80, 23, QStringLiteral("CÓDIGO"), a.tarifa.cTar, 7);
    campo(d, 240, 51, 100, 23, QStringLiteral("VALOR"), dinheiro(a.tarifa.vTar), 7);
    campo(d, 340, 51, 140, 23, QStringLiteral("CONTA CORRENTE"), a.IdT, 7);
    // The waybill number is filled with zeros to ten digits, so 0 prints as ten zeros.
    campo(d, 480, 51, 130, 23, QStringLiteral("NÚMERO DA MINUTA"),
          QStringLiteral("%1").arg(a.nMinu, 10, 10, QLatin1Char('0')), 7);
    campo(d, 610, 51, kLargura - 610, 23, QStringLiteral("RETIRA"),
          c.ide.retira == TpcteRetira::rtSim ? QStringLiteral("SIM") : QStringLiteral("NÃO"), 7);
    campo(d, 0, 74, 480, 23, QStringLiteral("DADOS RELATIVOS A RETIRADA DA CARGA"), c.ide.xDetRetira, 7);
    campo(d, 480, 74, kLargura - 480, 23, QStringLiteral("LOJA OU AGENTE EMISSOR"), a.xLAgEmi, 7);
}

bool comAquaviario(const TCTe& c) {
    // The matching band is 92 units high, 65 + 27 in aquaviario.
    return c.ide.modal == TModal::mdAquaviario && c.ide.tpCTe == TpcteTipoCTe::tcNormal;
}

void aquaviario(Desenho& d, const TCTe& c) {
    const TAquav& a = c.infCTeNorm.aquav;
    static const char* const kDirecao[] = {"NORTE", "LESTE", "SUL", "OESTE"};
    QStringList balsas;
    for (const TBalsaCollectionItem& b : a.balsa)
        balsas << b.xBalsa;
    d.caixa(0, 0, kLargura, 92);
    d.texto(0, 1, kLargura, 12, QStringLiteral("DADOS ESPECÍFICOS DO MODAL AQUAVIÁRIO"), 7, true,
            Qt::AlignHCenter | Qt::AlignTop);
    campo(d, 0, 13, 250, 26, QStringLiteral("PORTO DE EMBARQUE"), a.prtEmb, 7);
    campo(d, 250, 13, 250, 26, QStringLiteral("PORTO DE DESTINO"), a.prtDest, 7);
    campo(d, 500, 13, kLargura - 500, 26, QStringLiteral("IDENTIFICAÇÃO DO NAVIO / REBOCADOR"), a.xNavio, 7);
    campo(d, 0, 39, 160, 26, QStringLiteral("VR DA B. DE CALC. AFRMM"), dinheiro(a.vPrest), 7);
    campo(d, 160, 39, 140, 26, QStringLiteral("VLR DO AFRMM"), dinheiro(a.vAFRMM), 7);
    campo(d, 300, 39, 200, 26, QStringLiteral("TIPO DE NAVEGAÇÃO"),
          a.tpNav == TTipoNavegacao::tnCabotagem ? QStringLiteral("CABOTAGEM") : QStringLiteral("INTERIOR"),
          7);
    // The direction's enumeration value is the index into the four names; the remainder keeps it
    // inside the array.
    campo(d, 500, 39, kLargura - 500, 26, QStringLiteral("DIREÇÃO"),
          QString::fromLatin1(kDirecao[int(a.direc) % 4]), 7);
    campo(d, 0, 65, 370, 27, QStringLiteral("IDENTIFICAÇÃO DA(S) BALSA(S)"), balsas.join(QLatin1Char('/')),
          7);
    campo(d, 370, 65, kLargura - 370, 27, QStringLiteral("IDENTIFICAÇÃO DOS CONTEINERS"), QString(), 7);
}

void desenharCTe(impressao::Folhas& w, QPainter& p, const TOrtaCTeDACTeRL& o, const TCTe& c, bool primeiro,
                 QList<dacte::Faixa>* faixas) {
    // Logo, codes and contingency key are made once per document and reused on all its pages. The
    // two page counters start at 1 and are set below.
    Contexto x{o, c, impressao::CarregarLogo(o.Logo), QImage(), QImage(), 1, 1, chaveContingencia(o, c)};
    // Without a QR text the image stays null and the header draws an empty box in its place.
    const QString qr = c.infCTeSupl.qrCodCTe.trimmed();
    if (!qr.isEmpty())
        x.qr = impressao::ImagemQRCode(qr);
    x.barras = impressao::ImagemCode128(OrtaUtil::OnlyNumber(c.infCTe.Id));

    const dacte::Documentos docs = comDocumentos(c) ? dacte::ListaDocumentos(c) : dacte::Documentos();
    // The page count depends on the document rows alone. A CT-e without rows gives the list {0},
    // so there is always one page.
    const QList<int> porPagina = dacte::LinhasPorPagina(int(docs.linhas.size()));
    x.paginas = int(porPagina.size());

    const double esquerda = impressao::MmParaUnidades(o.MargemEsquerda);
    const double topo = impressao::MmParaUnidades(o.MargemSuperior);
    // Lowest usable position on the sheet, in page coordinates like d.y(), so the two can be
    // subtracted.
    const double fundo = kAlturaPagina - impressao::MmParaUnidades(o.MargemInferior);
    const double hCanhoto = alturaCanhoto(x);
    const bool rodape = o.PosCanhoto == TPosRecibo::prRodape;

    int inicio = 0;
    for (int pg = 0; pg < x.paginas; ++pg) {
        // The sheets start with a page ready, so the first page of the first document must not
        // open another.
        if (!primeiro || pg > 0)
            w.novaPagina();
        x.pagina = pg + 1;
        // A new object per page puts the origin back at the top margin. When it goes out of scope
        // it also records the page's last band.
        Desenho d(p, esquerda, topo, faixas, x.pagina);
        const bool p1 = pg == 0;
        if (p1 && !rodape) {
            // The cut line goes on the side where the stub meets the rest: above the stub for
            // prEsquerda, below it for prCabecalho. The stub at the foot is drawn at the end of
            // the page.
            if (o.PosCanhoto == TPosRecibo::prEsquerda) {
                linhaCorte(d);
                d.descer(kAlturaCorte);
            }
            if (hCanhoto > 0) {
                canhoto(d, x);
                d.descer(hCanhoto);
            }
            if (o.PosCanhoto == TPosRecibo::prCabecalho) {
                linhaCorte(d);
                d.descer(kAlturaCorte);
            }
        }
        // The air stub stays where the stack puts it, after the stub and its cut line.
        if (p1 && comCanhotoAereo(c)) {
            canhotoAereo(d);
            d.descer(kAlturaCanhotoAereo);
        }
        cabecalho(d, x);
        d.descer(kAlturaCabecalho);
        if (p1) {
            // The bands from here to the values belong to the first page. Continuation pages go
            // from the header straight to the document rows.
            const bool os = c.ide.modelo == 67;
            if (!os && !simplificado(c)) {
                partes(d, x);
                d.descer(kAlturaPartes);
            } else {
                partesOS(d, x);
                d.descer(kAlturaOS);
            }
            const TpcteTipoCTe t = c.ide.tpCTe;
            if (!os && (t == TpcteTipoCTe::tcNormal || t == TpcteTipoCTe::tcSubstituto || simplificado(c))) {
                // Taken once and used for both drawing and moving, so the next band starts where
                // this one ends.
                const double h = alturaCarga(x);
                carga(d, x, h);
                d.descer(h);
            }
            if (t == TpcteTipoCTe::tcComplemento) {
                complemento(d, x);
                d.descer(kAlturaComplemento);
            }
            const Tabela perigosos = tabelaPerigosos(c);
            // A table of height 0 is skipped entirely, because desenharTabela would still draw its
            // title and frame.
            if (alturaTabela(perigosos) > 0) {
                desenharTabela(d, perigosos);
                d.descer(alturaTabela(perigosos));
            }
            if (os) {
                QString linha = QStringLiteral("  ");
                // A quantity of zero is left blank. The spaces that follow bring the description
                // under its caption.
                if (c.infCTeNorm.infServico.qCarga != Currency())
                    linha += quantidade(c.infCTeNorm.infServico.qCarga);
                linha += QString(25, QLatin1Char(' ')) + c.infCTeNorm.infServico.xDescServ;
                d.caixa(0, 0, kLargura, 36);
                d.texto(0, 1, kLargura, 12, QStringLiteral("INFORMAÇÕES DA PRESTAÇÃO DO SERVIÇO"), 7, true,
                        Qt::AlignHCenter | Qt::AlignTop);
                d.texto(3, 13, 100, 10, QStringLiteral("QUANTIDADE"), 6);
                d.texto(150, 13, 400, 10, QStringLiteral("DESCRIÇÃO DOS SERVIÇOS PRESTADOS"), 6);
                d.texto(3, 23, kLargura - 6, 12, linha, 7);
                d.descer(36);
            }
            valores(d, x);
            d.descer(alturaValores(c));
        }
        if (comDocumentos(c)) {
            // The rows of this page start at inicio, which is advanced afterwards. With 15 rows
            // page one shows 0 to 9 and page two 10 to 14.
            documentos(d, docs, inicio, porPagina[pg]);
            d.descer(alturaDocumentos(porPagina[pg]));
            inicio += porPagina[pg];
        }
        if (alturaAnulado(c) > 0) {
            anulado(d, x);
            d.descer(alturaAnulado(c));
        }
        // Made outside the first-page branch because continuation pages print it too.
        const Tabela seguro = tabelaSeguro(c);
        if (p1) {
            const Tabela fluxo = tabelaFluxo(c), veiculos = tabelaVeiculosNovos(c);
            // Heights of everything still to come are gathered before any of it is drawn, as the
            // observations stand above those bands and take what they leave.
            const double hReservado = alturaReservado(x);
            const double hRodo = comRodo(c) ? kAlturaRodo : 0;
            const double hModal =
                (comLotacao(c) ? 107 : 0) + (comAereo(c) ? 97 : 0) + (comAquaviario(c) ? 92 : 0);
            const double hStub = rodape ? hCanhoto + kAlturaCorte : 0;
            const double hTabelas = alturaTabela(fluxo) + alturaTabela(veiculos) + alturaTabela(seguro);
            // The flow table is counted here and therefore must not have been drawn yet, or it
            // would be subtracted twice. A road CT-e with the top stub, one cargo line and ten
            // document rows has used 84 + 210 + 232 + 50 + 117 + 160 = 853 units below the top
            // margin. The road band, the smallest reserved band and the print line then claim
            // another 44 + 40 + 16 = 100.
            const double resto =
                fundo - d.y() - hTabelas - hRodo - hModal - hReservado - kAlturaSistema - hStub;
            // Only an air CT-e has the cargo flow: without lines the band takes no room and draws nothing.
            if (alturaTabela(fluxo) > 0) {
                desenharTabela(d, fluxo);
                d.descer(alturaTabela(fluxo));
            }
            // The observations take the height they need up to the room left. When less than 40
            // units remain the limit is still 40, so the band does not vanish.
            const double hObs = alturaObservacoes(x, qMax(40.0, resto));
            observacoes(d, x, hObs);
            d.descer(hObs);
            // The order on the page: new vehicles first, then insurance.
            for (const Tabela* t : {&veiculos, &seguro}) {
                if (alturaTabela(*t) > 0) {
                    desenharTabela(d, *t);
                    d.descer(alturaTabela(*t));
                }
            }
            if (hRodo > 0) {
                rodo(d, x);
                d.descer(hRodo);
            }
            if (comLotacao(c)) {
                lotacao(d, c);
                d.descer(107);
            }
            if (comAereo(c)) {
                aereo(d, c);
                d.descer(97);
            }
            if (comAquaviario(c)) {
                aquaviario(d, c);
                d.descer(92);
            }
            reservado(d, x, hReservado);
            d.descer(hReservado);
            sistema(d, x);
            if (rodape) {
                // Placed from the bottom margin upwards with an object of its own, so it stays at
                // the foot however far d has come. It gets the same list and its bands are
                // recorded as well.
                Desenho r(p, esquerda, fundo - hStub, faixas, x.pagina);
                linhaCorte(r);
                r.descer(kAlturaCorte);
                if (hCanhoto > 0)
                    canhoto(r, x);
            }
        } else if (alturaTabela(seguro) > 0) {
            // The insurance is the one closing band repeated on continuation pages.
            desenharTabela(d, seguro);
        }
    }
}

// ---- A5 layout: one CT-e on a sheet 210 by 148 mm, four document rows per page.

constexpr double kAlturaPaginaA5 = 559;
// Doubles as the step of the paging loop in desenharCTeA5, where it fills all the pages alike; the
// first page has no shorter allowance as in A4.
constexpr int kLinhasA5 = 4;
constexpr double kLinhaA5 = 12;

// In A5 the stub, the cargo and the document list are for this type only.
bool normal(const TCTe& c) {
    return c.ide.tpCTe == TpcteTipoCTe::tcNormal;
}

void canhotoA5(Desenho& d, const TCTe& c, const QString& antesNumero) {
    // 40 units high, while the callers allow 44 and so leave a gap before the next band.
    // antesNumero is the abbreviation put before the number, which differs between the top and the
    // foot position.
    d.caixa(0, 0, kLargura, 40);
    d.texto(3, 1, 600, 10, kDeclaracao, 6, true);
    d.linha(0, 11, 620, 11, Qt::black, 1);
    d.texto(3, 12, 195, 9, QStringLiteral("NOME"), 6);
    d.texto(3, 26, 195, 9, QStringLiteral("RG"), 6);
    d.linha(200, 11, 200, 40, Qt::black, 1);
    d.texto(203, 12, 195, 9, QStringLiteral("ASSINATURA / CARIMBO"), 6);
    d.linha(400, 11, 400, 40, Qt::black, 1);
    d.texto(403, 12, 100, 9, QStringLiteral("CHEGADA DATA/HORA"), 6);
    d.texto(403, 24, 100, 9, QStringLiteral("__/__/__    __:__"), 6);
    d.texto(510, 12, 100, 9, QStringLiteral("SAÍDA DATA/HORA"), 6);
    d.texto(510, 24, 100, 9, QStringLiteral("__/__/__    __:__"), 6);
    d.linha(620, 0, 620, 40, Qt::black, 1);
    d.texto(623, 1, 115, 10, QStringLiteral("CT-E"), 8, true, Qt::AlignHCenter | Qt::AlignTop);
    d.texto(623, 12, 115, 14, antesNumero + dacte::NumeroAgrupado(c.ide.nCT), 9, true,
            Qt::AlignRight | Qt::AlignTop);
    d.texto(623, 27, 115, 12, QStringLiteral("SÉRIE: %1").arg(c.ide.serie, 3, 10, QLatin1Char('0')), 8, true,
            Qt::AlignRight | Qt::AlignTop);
}

void cabecalhoA5(Desenho& d, const Contexto& x, const QString& protocolo) {
    const TCTe& c = x.c;
    const TEmit& e = c.emit_;
    d.caixa(0, 0, 330, 110);
    // As in the A4 header, the enlarged logo replaces the issuer's text. Only the upper 80 units
    // are affected, since the three type fields below are drawn in both cases.
    if (!x.logo.isNull() && x.o.ExpandeLogoMarca) {
        d.imagem(2, 3, 326, 76, x.logo);
    } else {
        const double esq = x.logo.isNull() ? 4 : 100;
        if (!x.logo.isNull())
            d.imagem(4, 4, 94, 62, x.logo);
        d.texto(esq, 3, 328 - esq, 12, e.xNome, 8, true, Qt::AlignHCenter | Qt::AlignTop);
        const TEnderEmit& a = e.enderEmit;
        QStringList l;
        l << a.xLgr + (a.nro != QLatin1String("0") ? QStringLiteral(", ") + a.nro : QString());
        if (!a.xCpl.isEmpty())
            l << a.xCpl;
        if (!a.xBairro.isEmpty())
            l << a.xBairro;
        l << QStringLiteral("CEP: ") + cep(a.CEP) + QStringLiteral(" - ") + a.xMun + QStringLiteral(" - ") +
                 a.UF;
        l << QStringLiteral("CNPJ: ") + cnpjCpf(e.CNPJ) + QStringLiteral("  INSCRIÇÃO ESTADUAL: ") + e.IE;
        l << QStringLiteral("TELEFONE: ") + ortaga::FormatarFone(a.fone);
        if (!x.o.Site.trimmed().isEmpty())
            l << x.o.Site;
        d.texto(esq, 15, 328 - esq, 64, l.join(QLatin1Char('\n')), 6);
    }
    campo(d, 0, 80, 110, 30, QStringLiteral("TIPO DO CT-E"), tpCTToStrText(c.ide.tpCTe), 7);
    campo(d, 110, 80, 110, 30, QStringLiteral("TIPO DO SERVIÇO"), TpServToStrText(c.ide.tpServ), 7);
    // The taker is shown by role here and not by name: the role in toma4 when its name is filled,
    // else the one in toma03.
    campo(d, 220, 80, 110, 30, QStringLiteral("TOMADOR DO SERVIÇO"),
          TpTomadorToStrText(!c.ide.toma4.xNome.isEmpty() ? c.ide.toma4.toma : c.ide.toma03.Toma), 7);

    d.caixa(330, 0, kLargura - 330, 110);
    d.texto(332, 1, 120, 14, QStringLiteral("DACTE"), 12, true);
    d.texto(420, 2, 200, 20, QStringLiteral("Documento Auxiliar do Conhecimento de Transporte Eletrônico"), 6,
            false, Qt::AlignLeft | Qt::AlignTop, Qt::black, true);
    campo(d, 620, 0, kLargura - 620, 22, QStringLiteral("MODAL"),
          dfeConversao::TpModalToStrText(c.ide.modal).toUpper(), 7);
    campo(d, 330, 22, 40, 22, QStringLiteral("MODELO"), QString::number(c.ide.modelo), 7);
    campo(d, 370, 22, 40, 22, QStringLiteral("SÉRIE"),
          QStringLiteral("%1").arg(c.ide.serie, 3, 10, QLatin1Char('0')), 7);
    campo(d, 410, 22, 70, 22, QStringLiteral("NÚMERO"), dacte::NumeroAgrupado(c.ide.nCT), 7);
    campo(d, 480, 22, 50, 22, QStringLiteral("FOLHA"),
          QStringLiteral("%1/%2")
              .arg(x.pagina, 2, 10, QLatin1Char('0'))
              .arg(x.paginas, 2, 10, QLatin1Char('0')),
          7);
    campo(d, 530, 22, 110, 22, QStringLiteral("DATA E HORA DE EMISSÃO"),
          data(c.ide.dhEmi, "dd/MM/yyyy HH:mm:ss"), 7);
    campo(d, 640, 22, kLargura - 640, 22, QStringLiteral("INSC. SUFRAMA DO DESTINATÁRIO"), c.dest.ISUF, 7);
    d.imagem(335, 46, 398, 28, x.barras, false);
    d.texto(333, 75, 400, 9, QStringLiteral("Chave de acesso"), 6);
    d.texto(333, 82, 405, 10, chaveFormatada(c.infCTe.Id), 8, true, Qt::AlignHCenter | Qt::AlignTop);

    const TProcCTe& p = c.procCTe;
    const TOrtaTipoEmissao te = c.ide.tpEmis;
    // As in the A4 header, one of these answers lets a contingency document show its protocol.
    const bool final_ = p.cStat == 100 || p.cStat == 101 || p.cStat == 110;
    QString leg = QStringLiteral("N° PROTOCOLO"), val;
    if (te == TOrtaTipoEmissao::teNormal || te == TOrtaTipoEmissao::teSCAN ||
        ((te == TOrtaTipoEmissao::teContingencia || te == TOrtaTipoEmissao::teFSDA) && final_)) {
        if (p.cStat == 100)
            leg = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
        else if (p.cStat == 101)
            leg = QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO");
        else if (p.cStat == 110)
            leg = QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO");
        // A protocol text set on the printer takes precedence over the number and date stored in
        // the document.
        val = !protocolo.isEmpty()
                  ? protocolo
                  : p.nProt + QStringLiteral("   ") + data(p.dhRecbto, "dd/MM/yyyy HH:mm:ss");
    } else if (te == TOrtaTipoEmissao::teContingencia || te == TOrtaTipoEmissao::teFSDA) {
        leg = QStringLiteral("DADOS DO CT-E");
        val = OrtaDFeUtil::FormatarChaveAcesso(x.chaveContingencia);
    } else if (te == TOrtaTipoEmissao::teDPEC) {
        // For this type the value comes from the printer's protocol text alone and is blank when
        // none was set.
        leg = QStringLiteral("NÚMERO DE REGISTRO DPEC");
        val = protocolo;
    }
    d.linha(330, 92, kLargura, 92, Qt::black, 1);
    d.texto(333, 93, 400, 8, leg, 6);
    d.texto(333, 100, 405, 10, val, 7, true, Qt::AlignHCenter | Qt::AlignTop);
}

void parteA5(Desenho& d, double x, double w, const QString& titulo, const Parte& p) {
    d.caixa(x, 0, w, 0);
    // Name beside the title and four address lines from 9 units down. The frame of 46 units around
    // the pair of blocks belongs to the caller.
    d.texto(x + 2, 0, 70, 9, titulo, 6, true);
    d.texto(x + 72, 0, w - 74, 9, p.nome, 6, true);
    const QStringList l{QStringLiteral("ENDEREÇO: ") + p.endereco1 + QStringLiteral(" ") + p.endereco2,
                        QStringLiteral("MUNICÍPIO: ") + p.municipio + QStringLiteral("   CEP: ") + p.cep,
                        QStringLiteral("CNPJ/CPF: ") + p.doc + QStringLiteral("   INSCRIÇÃO ESTADUAL: ") +
                            p.ie,
                        QStringLiteral("PAIS: ") + p.pais + QStringLiteral("   FONE: ") + p.fone};
    d.texto(x + 2, 9, w - 4, 36, l.join(QLatin1Char('\n')), 6);
}

void partesA5(Desenho& d, const TCTe& c) {
    campo(d, 0, 0, 247, 20, QStringLiteral("CFOP - NATUREZA DA OPERAÇÃO"),
          QStringLiteral("%1").arg(c.ide.CFOP, 4, 10, QLatin1Char('0')) + QStringLiteral(" - ") + c.ide.natOp,
          6);
    campo(d, 247, 0, 247, 20, QStringLiteral("ORIGEM DA PRESTAÇÃO"),
          municipio(c.ide.xMunIni, c.ide.UFIni, c.ide.cMunIni), 6);
    campo(d, 494, 0, kLargura - 494, 20, QStringLiteral("DESTINO DA PRESTAÇÃO"),
          municipio(c.ide.xMunFim, c.ide.UFFim, c.ide.cMunFim), 6);
    // A copy has its own origin, so moving it leaves d where the caller expects it. The caller
    // then moves down 66, the 20 of the first row and the 46 of the parties.
    Desenho l = d;
    l.descer(20);
    l.caixa(0, 0, kLargura, 46);
    parteA5(l, 0, 370, QStringLiteral("REMETENTE"),
            parte(c.rem.xNome, c.rem.enderReme, c.rem.CNPJCPF, c.rem.IE, c.rem.fone));
    parteA5(l, 370, kLargura - 370, QStringLiteral("DESTINATÁRIO"),
            parte(c.dest.xNome, c.dest.enderDest, c.dest.CNPJCPF, c.dest.IE, c.dest.fone));
    l.linha(370, 0, 370, 46, Qt::black, 1);
}

void expedRecebA5(Desenho& d, const TCTe& c) {
    d.caixa(0, 0, kLargura, 46);
    parteA5(d, 0, 370, QStringLiteral("EXPEDIDOR"),
            parte(c.exped.xNome, c.exped.enderExped, c.exped.CNPJCPF, c.exped.IE, c.exped.fone));
    parteA5(d, 370, kLargura - 370, QStringLiteral("RECEBEDOR"),
            parte(c.receb.xNome, c.receb.enderReceb, c.receb.CNPJCPF, c.receb.IE, c.receb.fone));
    d.linha(370, 0, 370, 46, Qt::black, 1);
}

void cargaA5(Desenho& d, const TCTe& c) {
    const TInfCarga& g = c.infCTeNorm.infCarga;
    // The A5 form has room for one policy, so the first one is shown and the insurance fields stay
    // blank without any.
    const TSegCollectionItem* seg = c.infCTeNorm.seg.Count() > 0 ? &c.infCTeNorm.seg[0] : nullptr;
    campo(d, 0, 0, 220, 18, QStringLiteral("PRODUTO PREDOMINANTE"), g.proPred, 6);
    campo(d, 220, 0, 200, 18, QStringLiteral("OUTRAS CARACTERÍSTICAS DA CARGA"), g.xOutCat, 6);
    campo(d, 420, 0, 120, 18, QStringLiteral("VALOR TOTAL DA MERCADORIA"), dinheiro(g.vCarga), 6);
    campo(d, 540, 0, kLargura - 540, 18, QStringLiteral("NOME DA SEGURADORA"), seg ? seg->xSeg : QString(),
          6);
    // Columns 0 to 3 are taken as the A4 form has them, and only the last is emptied and refilled
    // in its own format.
    std::array<QStringList, 5> q = dacte::Quantidades(c);
    // The volumes column puts the measure and the quantity on two lines.
    q[4].clear();
    for (const TInfQCollectionItem& i : g.infQ)
        if (i.cUnid == TUnidMed::uUNIDADE || i.cUnid == TUnidMed::uLITROS || i.cUnid == TUnidMed::uMMBTU)
            q[4] << i.tpMed
                 << quantidade(i.qCarga) + QLatin1Char(' ') + dfeConversao::UnidMedToDescricaoStr(i.cUnid);
    const char* const titulos[] = {"PESO BRUTO (Kg)", "PESO BASE CÁLC. (Kg)", "PESO AFERIDO (Kg)",
                                   "CUBAGEM (M3)", "QTDE. VOLUMES (Unid)"};
    // Five fields of 84 units end at 420, where the insurance fields of the same row begin.
    for (int i = 0; i < 5; ++i)
        campo(d, i * 84, 18, 84, 26, QString::fromUtf8(titulos[i]), q[size_t(i)].join(QLatin1Char('\n')), 6);
    campo(d, 420, 18, 100, 26, QStringLiteral("RESPONSÁVEL"),
          seg ? TpRspSeguroToStrText(seg->respSeg) : QString(), 6);
    campo(d, 520, 18, 110, 26, QStringLiteral("NÚMERO DA APÓLICE"), seg ? seg->nApol : QString(), 6);
    campo(d, 630, 18, kLargura - 630, 26, QStringLiteral("NÚMERO DA AVERBAÇÃO"), seg ? seg->nAver : QString(),
          6);
}

void valoresA5(Desenho& d, const TCTe& c) {
    d.caixa(0, 0, kLargura, 40);
    // The same distribution as in A4, in a band without the title and tax rows: 40 units against
    // 117.
    const auto cols = dacte::Componentes(c);
    for (int i = 0; i < 3; ++i) {
        const double x0 = i * 180;
        d.texto(x0 + 3, 1, 110, 8, QStringLiteral("NOME"), 6);
        d.texto(x0 + 115, 1, 60, 8, QStringLiteral("VALOR"), 6, false, Qt::AlignRight | Qt::AlignTop);
        d.texto(x0 + 3, 9, 110, 31, cols[size_t(i)].nomes.join(QLatin1Char('\n')), 6);
        d.texto(x0 + 115, 9, 60, 31, cols[size_t(i)].valores.join(QLatin1Char('\n')), 6, false,
                Qt::AlignRight | Qt::AlignTop);
        d.linha(x0 + 180, 0, x0 + 180, 40, Qt::black, 1);
    }
    campo(d, 540, 0, kLargura - 540, 20, QStringLiteral("VALOR TOTAL DO SERVIÇO"), dinheiro(c.vPrest.vTPrest),
          7);
    campo(d, 540, 20, kLargura - 540, 20, QStringLiteral("VALOR A RECEBER"), dinheiro(c.vPrest.vRec), 7);
}

QString marcaA5(const TCTe& c) {
    // The order decides: the test environment comes before everything else, then a document with
    // no status yet, then the known answers. An authorised CT-e gets no mark, and another status
    // shows its reason text.
    const TProcCTe& p = c.procCTe;
    if (c.ide.tpAmb == TOrtaTipoAmbiente::taHomologacao)
        return QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
    if (p.cStat < 1)
        return QStringLiteral("CT-E NÃO ENVIADO PARA SEFAZ");
    if (p.cStat == 101)
        return QStringLiteral("CT-e CANCELADO");
    if (p.cStat == 110)
        return QStringLiteral("CT-e DENEGADO");
    return p.cStat == 100 ? QString() : p.xMotivo;
}

void observacoesA5(Desenho& d, const Contexto& x) {
    const TCTe& c = x.c;
    const TRodo& r = c.infCTeNorm.rodo;
    d.caixa(0, 0, kLargura, 50);
    campo(d, 0, 0, 90, 18, QStringLiteral("RNTRC DA EMPRESA"), r.RNTRC, 6);
    campo(d, 90, 0, 90, 18, QStringLiteral("CIOT"), r.CIOT, 6);
    campo(d, 180, 0, 50, 18, QStringLiteral("LOTAÇÃO"),
          r.lota == TpcteLotacao::ltSim ? QStringLiteral("SIM") : QStringLiteral("NÃO"), 6);
    campo(d, 230, 0, 100, 18, QStringLiteral("DATA PREVISTA DE ENTREGA"), data(r.dPrev, "dd/MM/yyyy"), 6);
    d.texto(3, 19, 325, 30, QStringLiteral("ESSE CT-e DE TRANSP. ATENDE LEGISLAÇÃO DE TRANSP. RODO.EM VIGOR"),
            6, false, Qt::AlignLeft | Qt::AlignTop, Qt::black, true);
    QStringList obs;
    if (!c.compl_.xObs.isEmpty())
        obs << trocarBR(c.compl_.xObs);
    for (const TObsContCollectionItem& i : c.compl_.ObsCont)
        obs << trocarBR(i.xCampo + QStringLiteral(": ") + i.xTexto);
    const TOrtaTipoEmissao te = c.ide.tpEmis;
    const int st = c.procCTe.cStat;
    // The contingency note disappears once a settled answer has arrived, since the document then
    // has its protocol.
    if ((te == TOrtaTipoEmissao::teContingencia || te == TOrtaTipoEmissao::teFSDA) && st != 100 &&
        st != 101 && st != 110)
        obs << QStringLiteral("DACTE em Contingência - Impresso em decorrência de problemas técnicos.");
    if (te == TOrtaTipoEmissao::teDPEC)
        obs << QStringLiteral(
            "DACTE em Contingência - DPEC regularmente recebida pela Receita Federal do Brasil");
    // Joined first and replaced afterwards, so the configured break mark works in the observations
    // and in the extra fields alike. The test for an empty mark has the same reason as in memo.
    QString texto = obs.join(QLatin1Char('\n'));
    const QString quebra = x.o.CaractereQuebraDeLinha();
    if (!quebra.isEmpty())
        texto.replace(quebra, QStringLiteral("\n"));
    d.linha(330, 0, 330, 50, Qt::black, 1);
    d.texto(333, 1, 250, 8, QStringLiteral("Observações - Informações Complementares"), 6);
    d.texto(333, 9, 250, 40, texto, 6);
    d.linha(586, 0, 586, 50, Qt::black, 1);
    d.texto(589, 1, 150, 8, QStringLiteral("RESERVADO AO FISCO"), 6);
    d.texto(589, 9, 150, 40, memo(c.compl_.ObsFisco, quebra), 6);
    // The mark comes last and lies across the whole band, over the texts already drawn.
    const QString marca = marcaA5(c);
    if (!marca.isEmpty())
        d.texto(0, 12, kLargura, 30, marca, 20, true, Qt::AlignHCenter | Qt::AlignTop, kCinza);
}

void documentosA5(Desenho& d, const dacte::Documentos& docs, int inicio, int quantas) {
    for (int col = 0; col < 2; ++col) {
        const double x0 = 2 + col * 371;
        d.texto(x0, 1, 80, 9, QStringLiteral("TP DOC."), 6);
        d.texto(x0 + 80, 1, 130, 9, QStringLiteral("CNPJ/CPF EMITENTE"), 6);
        d.texto(x0 + 210, 1, 150, 9, QStringLiteral("SÉRIE/NRO. DOCUMENTO"), 6);
    }
    d.linha(0, 11, kLargura, 11, Qt::black, 1);
    for (int i = 0; i < quantas; ++i) {
        const dacte::LinhaDocumento& l = docs.linhas[inicio + i];
        // Row i starts at 11 + 12 * i: the fourth at 47, closed by its rule at 59. Rules are drawn
        // per row, so empty rows within quantas would be ruled too.
        const double y = 11 + i * kLinhaA5;
        for (int col = 0; col < 2; ++col) {
            const size_t k = size_t(col);
            const double x0 = 2 + col * 371;
            // An access key takes the room of the document cell too.
            const double w = l.documento[k].trimmed().isEmpty() ? 290 : 128;
            d.texto(x0, y + 1, 80, 10, l.tipo[k], 7);
            d.texto(x0 + 80, y + 1, w, 10, l.cnpjcpf[k], 7);
            if (w < 290)
                d.texto(x0 + 210, y + 1, 150, 10, l.documento[k], 7);
        }
        d.linha(0, y + kLinhaA5, kLargura, y + kLinhaA5, kRegua, 0.5);
    }
}

void desenharCTeA5(impressao::Folhas& w, QPainter& p, const TOrtaCTeDACTeRL& o, const TCTe& c,
                   bool primeiro) {
    Contexto x{o,
               c,
               impressao::CarregarLogo(o.Logo),
               QImage(),
               impressao::ImagemCode128(OrtaUtil::OnlyNumber(c.infCTe.Id)),
               1,
               1,
               chaveContingencia(o, c)};
    const dacte::Documentos docs = normal(c) ? dacte::ListaDocumentosA5(c) : dacte::Documentos();
    QList<int> porPagina;
    // Nine rows give the pages 4, 4 and 1. The second half of the condition lets the loop run once
    // for an empty list, which gives one page with 0 rows.
    for (int resto = int(docs.linhas.size()); resto > 0 || porPagina.isEmpty(); resto -= kLinhasA5)
        porPagina << qMin(qMax(resto, 0), kLinhasA5);
    x.paginas = int(porPagina.size());
    const double esquerda = impressao::MmParaUnidades(o.MargemEsquerda);
    const double topo = impressao::MmParaUnidades(o.MargemSuperior);
    // 559 units at 96 per inch are the 148 mm height of the sheet.
    const double fundo = kAlturaPaginaA5 - impressao::MmParaUnidades(o.MargemInferior);
    const bool aereo = c.ide.modal == TModal::mdAereo;
    int inicio = 0;
    for (int pg = 0; pg < x.paginas; ++pg) {
        if (!primeiro || pg > 0)
            w.novaPagina();
        x.pagina = pg + 1;
        Desenho d(p, esquerda, topo);
        // The top stub needs a normal CT-e that is not by air and the position prCabecalho. The
        // position prRodape is handled at the end of the page, and other positions print no stub
        // in A5.
        if (pg == 0 && normal(c) && !aereo && o.PosCanhoto == TPosRecibo::prCabecalho) {
            canhotoA5(d, c, QStringLiteral("No "));
            d.descer(44);
        }
        cabecalhoA5(d, x, o.ProtocoloCTe);
        d.descer(110);
        // Parties, cargo, values and observations are on the first page alone. The header and the
        // document band are on every page.
        if (pg == 0) {
            partesA5(d, c);
            d.descer(66);
            // Printed when either party is named; one without the other leaves its half with
            // captions only.
            if (!c.exped.xNome.isEmpty() || !c.receb.xNome.isEmpty()) {
                expedRecebA5(d, c);
                d.descer(46);
            }
            if (normal(c)) {
                cargaA5(d, c);
                d.descer(44);
            }
            valoresA5(d, c);
            d.descer(40);
            observacoesA5(d, x);
            d.descer(50);
        }
        documentosA5(d, docs, inicio, porPagina[pg]);
        inicio += porPagina[pg];
        // The closing bands follow the last row: only a CT-e of one page has them.
        if (x.paginas == 1) {
            // Positions count from the bottom margin: the print line takes the last 13 units and
            // the stub the 44 above it.
            double y = fundo - 13;
            if (normal(c) && !aereo && o.PosCanhoto == TPosRecibo::prRodape) {
                Desenho r(p, esquerda, y - 44);
                canhotoA5(r, c, QStringLiteral("N° "));
            }
            Desenho s(p, esquerda, y);
            s.texto(0, 2, 370, 10, QStringLiteral("DATA E HORA DA IMPRESSÃO: "), 6);
            s.texto(370, 2, kLargura - 370, 10, o.Sistema + QStringLiteral(" - ") + o.Usuario, 6, false,
                    Qt::AlignRight | Qt::AlignTop);
        }
    }
}

} // namespace

namespace dacte {

QList<Faixa> Faixas(const TOrtaCTeDACTeRL& impressora, const TCTe& cte) {
    // Runs the real A4 drawing and keeps the recorded bands while dropping the PDF bytes, so a
    // check sees the layout that is printed.
    QList<Faixa> faixas;
    impressora.gerarPDF({&cte}, false, &faixas);
    return faixas;
}

QString NumeroAgrupado(int n) {
    // 1234 is filled to "000001234" and printed as "000.001.234". A number with more than nine
    // digits keeps the extra ones in the last group.
    const QString s = QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0'));
    return s.left(3) + QLatin1Char('.') + s.mid(3, 3) + QLatin1Char('.') + s.mid(6);
}

Documentos ListaDocumentos(const TCTe& c) {
    Documentos r;
    const TInfDoc& doc = c.infCTeNorm.infDoc;
    const TEmiDocAntCollection& ant = c.infCTeNorm.docAnt.emiDocAnt;
    const bool simp = simplificado(c);
    // The captions are set by tests that follow one another, and a later match replaces an earlier
    // one. A CT-e with paper invoices and "other" documents therefore ends with the caption of the
    // last test.
    if (doc.infNF.Count() > 0 || ant.Count() > 0) {
        r.legendaMeio = QStringLiteral("CNPJ/CPF EMITENTE");
        r.legendaDireita = QStringLiteral("SÉRIE/NRO. DOCUMENTO");
    }
    if (!simp && (doc.infNFe.Count() > 0 || ant.Count() > 0 || doc.infDCe.Count() > 0)) {
        r.legendaMeio = QStringLiteral("CHAVE DO DF-e");
        r.legendaDireita.clear();
    }
    // Only the first delivery is looked at to choose the caption.
    if (simp && c.det.Count() > 0 && (c.det[0].infNFe.Count() > 0 || c.det[0].infdocAnt.Count() > 0)) {
        r.legendaMeio = QStringLiteral("CHAVE DA NF-e");
        r.legendaDireita.clear();
    }
    if (doc.infOutros.Count() > 0) {
        r.legendaMeio = QStringLiteral("CNPJ/CPF EMITENTE");
        r.legendaDireita.clear();
    }

    // Counts cells, not rows. Even cells open a new row and fill its left side, odd ones fill the
    // right: the third document has n = 2, opens the second row and goes left.
    int n = 0;
    // `tipos` holds the type text of column 1 and of column 2.
    const auto adicionar = [&](const QString& tipo1, const QString& tipo2, const QString& cnpj,
                               const QString& documento) {
        if (n % 2 == 0)
            r.linhas.append(LinhaDocumento());
        // The reference is taken after a possible append, because appending may move the list's
        // contents.
        LinhaDocumento& l = r.linhas.last();
        const int col = n % 2;
        // Texts are cut to 15, 70 and 43 characters so that a long one cannot push the following
        // column.
        l.tipo[size_t(col)] = (col == 0 ? tipo1 : tipo2).left(15);
        l.cnpjcpf[size_t(col)] = cnpj.left(70);
        l.documento[size_t(col)] = documento.left(43);
        ++n;
    };
    const auto mesmo = [&](const QString& tipo, const QString& cnpj, const QString& documento) {
        adicionar(tipo, tipo, cnpj, documento);
    };
    // Stands as issuer for the documents whose entries are listed without a number of their own.
    const QString remetente = cnpjCpf(c.rem.CNPJCPF);
    for (const TInfNFCollectionItem& i : doc.infNF)
        mesmo(QStringLiteral("NF"), remetente, i.serie + QLatin1Char('-') + i.nDoc);
    // Documents with a key carry their number in the type text and the key in the middle cell. The
    // document cell stays empty, which documentosA5 and TextoDocumento treat as room for the long
    // key.
    for (const TInfDCeCollectionItem& i : doc.infDCe)
        mesmo(QStringLiteral("DC-E ") + numeroChave(i.chave), chaveFormatada(i.chave), QString());
    if (!simp) {
        for (const TInfNFeCollectionItem& i : doc.infNFe)
            mesmo(QStringLiteral("NF-E ") + numeroChave(i.chave), chaveFormatada(i.chave), QString());
    } else {
        // The simplified types list their invoices per delivery, and they are gathered into one
        // list in order.
        for (const TdetCollectionItem& det : c.det)
            for (const TInfNFeCollectionItem& i : det.infNFe)
                mesmo(QStringLiteral("NF-E ") + numeroChave(i.chave), chaveFormatada(i.chave), QString());
    }
    for (const TInfOutrosCollectionItem& i : doc.infOutros) {
        // A kind of document not named here adds no cell.
        switch (i.tpDoc) {
        case TpcteTipoDocumento::tdDeclaracao:
            mesmo(QStringLiteral("DECLAR"), remetente, QStringLiteral("N. Doc.: ") + i.nDoc);
            break;
        case TpcteTipoDocumento::tdDutoviario:
            mesmo(QStringLiteral("DUTO"), remetente, QStringLiteral("Dutoviário Doc.: ") + i.nDoc);
            break;
        case TpcteTipoDocumento::tdCFeSAT:
            mesmo(QStringLiteral("CF-e SAT "), remetente, QStringLiteral("CF-e SAT.: ") + i.nDoc);
            break;
        case TpcteTipoDocumento::tdNFCe: {
            // The key of this kind is held in the free description. "NFC-e " and nine digits make
            // exactly the 15 characters that adicionar keeps.
            const QString k = i.descOutros.trimmed();
            adicionar(QStringLiteral("NFC-e ") + numeroChave(k), QStringLiteral("NFC-E ") + numeroChave(k),
                      chaveFormatada(k), QString());
            break;
        }
        case TpcteTipoDocumento::tdOutros:
            mesmo(QStringLiteral("Outros"), remetente,
                  i.descOutros.trimmed().left(25) + QStringLiteral(" Doc.: ") + i.nDoc);
            break;
        }
    }
    // The index is the enumeration value, so the names must keep its order, the empty one
    // included.
    static const char* const kPapel[] = {"CTRC", "CTAC", "ACT",  "NF M7", "NF M27", "CAN", "CTMC",  "ATRE",
                                         "DTA",  "CAI",  "CCPI", "CA",    "TIF",    "",    "Outros"};
    // Within one issuer the paper documents come first and the electronic ones after.
    for (const TEmiDocAntCollectionItem& e : ant) {
        for (const TIdDocAntCollectionItem& id : e.idDocAnt)
            for (const TIdDocAntPapCollectionItem& p : id.idDocAntPap) {
                // A bill of lading has no type text of its own: it is listed by its kind's code.
                QString tipo = QString::fromLatin1(kPapel[int(p.tpDoc)]);
                if (tipo.isEmpty())
                    tipo = QStringLiteral("BL");
                mesmo(tipo, cnpjCpf(e.CNPJCPF), p.serie + QLatin1Char('-') + p.nDoc);
            }
        // Layouts below version 3 hold the key in chave, later ones in chCTe.
        for (const TIdDocAntCollectionItem& id : e.idDocAnt)
            for (const TIdDocAntEleCollectionItem& el : id.idDocAntEle)
                mesmo(QStringLiteral("CT-E"), chaveFormatada(c.infCTe.versao < 3 ? el.chave : el.chCTe),
                      QString());
    }
    for (const TInfCTeMultimodalCollectionItem& m : c.infCTeNorm.infServVinc.infCTeMultimodal)
        adicionar(QStringLiteral("CTE-E"), QStringLiteral("CT-E"), chaveFormatada(m.chCTeMultimodal),
                  QString());
    return r;
}

Documentos ListaDocumentosA5(const TCTe& c) {
    Documentos r;
    // The captions are fixed in this list whatever kinds of document it holds, even where the
    // middle cell carries a key.
    r.legendaMeio = QStringLiteral("CNPJ/CPF EMITENTE");
    r.legendaDireita = QStringLiteral("SÉRIE/NRO. DOCUMENTO");
    int n = 0;
    const auto adicionar = [&](const QString& tipo, const QString& cnpj, const QString& documento) {
        // The same pairing of cells as in ListaDocumentos: two documents to a row, left first.
        if (n % 2 == 0)
            r.linhas.append(LinhaDocumento());
        const size_t col = size_t(n % 2);
        LinhaDocumento& l = r.linhas.last();
        l.tipo[col] = tipo.left(15);
        l.cnpjcpf[col] = cnpj.left(70);
        l.documento[col] = documento.left(43);
        ++n;
    };
    const TInfDoc& doc = c.infCTeNorm.infDoc;
    const QString remetente = cnpjCpf(c.rem.CNPJCPF);
    for (const TInfNFCollectionItem& i : doc.infNF)
        adicionar(QStringLiteral("NF"), remetente, i.serie + QLatin1Char('-') + i.nDoc);
    for (const TInfNFeCollectionItem& i : doc.infNFe)
        adicionar(QStringLiteral("NF-E ") + numeroChave(i.chave), chaveFormatada(i.chave), QString());
    // Of the other documents three kinds are printed with text; the free description is cut to 20
    // characters here, against 25 in A4.
    for (const TInfOutrosCollectionItem& i : doc.infOutros) {
        switch (i.tpDoc) {
        case TpcteTipoDocumento::tdDeclaracao:
            adicionar(QStringLiteral("DECLAR"), remetente, QStringLiteral("Declaração Doc.: ") + i.nDoc);
            break;
        case TpcteTipoDocumento::tdDutoviario:
            adicionar(QStringLiteral("DUTO"), remetente, QStringLiteral("Dutoviário Doc.: ") + i.nDoc);
            break;
        case TpcteTipoDocumento::tdOutros:
            adicionar(QStringLiteral("Outros"), remetente,
                      i.descOutros.trimmed().left(20) + QStringLiteral(" Doc.: ") + i.nDoc);
            break;
        case TpcteTipoDocumento::tdCFeSAT:
        case TpcteTipoDocumento::tdNFCe:
            // Takes its place in the list, printed empty.
            adicionar(QString(), QString(), QString());
            break;
        }
    }
    static const char* const kPapel[] = {"CTRC", "CTAC", "ACT",  "NF M7", "NF M27", "CAN", "CTMC",  "ATRE",
                                         "DTA",  "CAI",  "CCPI", "CA",    "TIF",    "",    "Outros"};
    for (const TEmiDocAntCollectionItem& e : c.infCTeNorm.docAnt.emiDocAnt) {
        for (const TIdDocAntCollectionItem& id : e.idDocAnt)
            for (const TIdDocAntPapCollectionItem& p : id.idDocAntPap)
                adicionar(QString::fromLatin1(kPapel[int(p.tpDoc)]), cnpjCpf(e.CNPJCPF),
                          p.serie + QLatin1Char('-') + p.nDoc);
        for (const TIdDocAntCollectionItem& id : e.idDocAnt)
            for (const TIdDocAntEleCollectionItem& el : id.idDocAntEle)
                adicionar(QStringLiteral("CT-E"), chaveFormatada(c.infCTe.versao < 3 ? el.chave : el.chCTe),
                          QString());
    }
    return r;
}

QString TextoDocumento(const LinhaDocumento& l, int coluna) {
    const size_t i = size_t(coluna);
    // An empty type means the cell was never filled, as the right half of the last row is with an
    // odd number of documents. The empty text keeps the line in place.
    if (l.tipo[i].isEmpty())
        return QString();
    const QString& cnpj = l.cnpjcpf[i];
    // The middle column is 20 characters for a tax number, which has up to 18 with its
    // punctuation, and 54 for anything of 19 or more, such as a grouped key.
    return l.tipo[i].leftJustified(33, QLatin1Char(' ')) +
           cnpj.leftJustified(cnpj.size() < 19 ? 20 : 54, QLatin1Char(' ')) + l.documento[i];
}

QList<int> LinhasPorPagina(int linhas) {
    // 75 rows give 10, 59 and 6. The first entry is always there, 0 for an empty list, so callers
    // may read r[0] and count on one page.
    QList<int> r{qMin(linhas, kLinhasPagina1)};
    for (int resto = linhas - r[0]; resto > 0; resto -= kLinhasContinuacao)
        r << qMin(resto, kLinhasContinuacao);
    return r;
}

std::array<QStringList, 5> Quantidades(const TCTe& c) {
    // The five columns are 0 gross weight, 1 calculation base, 2 measured weight, 3 volume and 4
    // units; carga and cargaA5 print them in this order.
    std::array<QStringList, 5> r;
    const TInfCarga& g = simplificado(c) ? c.infCarga : c.infCTeNorm.infCarga;
    for (const TInfQCollectionItem& q : g.infQ) {
        const QString med = q.tpMed.trimmed().toUpper();
        const auto peso = [&](const Currency& kg) {
            // The weight column follows the name of the measure, compared in capitals and without
            // outer spaces. A name that is neither gross nor calculation base goes to the measured
            // column.
            const size_t col =
                med == QLatin1String("PESO BRUTO")                                                ? 0
                : med == QLatin1String("PESO BASE DE CALCULO") || med == QLatin1String("PESO BC") ? 1
                                                                                                  : 2;
            r[col] << quantidade(kg);
        };
        // The unit decides before the name does, so the name is only compared for weights. Tonnes
        // are turned into kilograms to fit the captions: 1.5 t prints as 1500 kg. A unit not
        // listed is not printed.
        switch (q.cUnid) {
        case TUnidMed::uKG:
            peso(q.qCarga);
            break;
        case TUnidMed::uTON:
            peso(q.qCarga * 1000);
            break;
        case TUnidMed::uM3:
            r[3] << quantidade(q.qCarga);
            break;
        case TUnidMed::uUNIDADE:
        case TUnidMed::uLITROS:
        case TUnidMed::uMMBTU:
            r[4] << q.tpMed + QStringLiteral(": ") + quantidade(q.qCarga) + QLatin1Char(' ') +
                        dfeConversao::UnidMedToDescricaoStr(q.cUnid);
            break;
        }
    }
    return r;
}

std::array<ColunaComponentes, 3> Componentes(const TCTe& c) {
    std::array<ColunaComponentes, 3> r;
    const auto somar = [&](const TCompCollection& comp) {
        // Components are dealt across the columns, 0, 1, 2 and then 0 again, so they read from
        // left to right. Twelve per call make four lines in each column.
        for (int n = 0; n < comp.Count() && n < 12; ++n) {
            ColunaComponentes& col = r[size_t(n % 3)];
            col.nomes << comp[n].xNome;
            col.valores << dinheiro(comp[n].vComp);
        }
    };
    if (!simplificado(c))
        somar(c.vPrest.Comp);
    else
        for (const TdetCollectionItem& det : c.det)
            somar(det.Comp);
    return r;
}

QStringList Observacoes(const TCTe& c, const QString& quebra, bool epecEnviado) {
    QString texto = trocarBR(c.compl_.xObs);
    const TOrtaTipoEmissao te = c.ide.tpEmis;
    const int st = c.procCTe.cStat;
    QStringList extra;
    // The contingency note is added while no settled answer exists. The EPEC line does not depend
    // on the status but on the printer's own flag.
    if ((te == TOrtaTipoEmissao::teContingencia || te == TOrtaTipoEmissao::teDPEC ||
         te == TOrtaTipoEmissao::teFSDA) &&
        st != 100 && st != 101 && st != 110)
        extra << QStringLiteral("DACTE em Contingência - Impresso em decorrência de problemas técnicos.");
    if (te == TOrtaTipoEmissao::teDPEC && epecEnviado)
        extra << QStringLiteral("EPEC regularmente recebida pela Receita Federal do Brasil");
    if (!extra.isEmpty())
        texto = texto.isEmpty() ? extra.join(QLatin1Char('\n'))
                                : texto + QLatin1Char('\n') + extra.join(QLatin1Char('\n'));
    // Done once all parts are joined and before the split, so a configured mark inside the text
    // becomes a line of its own.
    if (!quebra.isEmpty())
        texto.replace(quebra, QStringLiteral("\n"));
    QStringList linhas = texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
    // In the test environment short texts are filled up with blank lines to give the mark room:
    // two lines become six, and the band then asks for 84 units. Five or more stay as they are.
    if (c.ide.tpAmb == TOrtaTipoAmbiente::taHomologacao && linhas.size() < 5)
        while (linhas.size() < 6)
            linhas << QString();
    return linhas;
}

QString Marca(const TCTe& c, bool cancelada) {
    const TProcCTe& p = c.procCTe;
    // The environment is tested first, so in the test environment the text never depends on the
    // status, only on whether a protocol number exists.
    if (c.ide.tpAmb == TOrtaTipoAmbiente::taHomologacao)
        return p.nProt.isEmpty() ? QStringLiteral("CT-e NÃO ENVIADO, SEM VALOR FISCAL - HOMOLOGAÇÃO")
                                 : QStringLiteral("CT-e SEM VALOR FISCAL - AMBIENTE DE HOMOLOGAÇÃO");
    if (p.cStat < 1)
        // Without a protocol it was never sent; with one but no status, nothing is known about it.
        return p.nProt.isEmpty() ? QStringLiteral("CT-e NÃO ENVIADO, SEM VALOR FISCAL") : QString();
    QString r;
    // The flag lets the caller mark a cancellation that the stored status does not show yet, such
    // as one still at 100.
    if (p.cStat == 101 || cancelada)
        r = QStringLiteral("CT-e CANCELADO");
    // These tests are not exclusive: a later one replaces the text of an earlier one.
    if (p.cStat == 110)
        r = QStringLiteral("CT-e DENEGADO");
    if (p.cStat != 100 && p.cStat != 101 && p.cStat != 110)
        r = p.xMotivo;
    return r;
}

QString ResumoCanhoto(const TCTe& c) {
    QString r = QStringLiteral("EMIT: ") + c.emit_.xNome + QStringLiteral(" - ") +
                QStringLiteral("EMISSÃO: ") + data(c.ide.dhEmi, "dd/MM/yyyy") +
                QStringLiteral("  -  TOMADOR: ");
    // tomador resolves the reference to another party, so the name appears also when the taker is
    // the sender or the recipient.
    const Parte t = tomador(c);
    r += t.nome;
    return r + QStringLiteral(" - VALOR A RECEBER: R$ ") + dinheiro(c.vPrest.vRec);
}

} // namespace dacte

TOrtaCTeDACTeRL::~TOrtaCTeDACTeRL() {
    // Unlinks from the component, which would otherwise keep a pointer to a destroyed printer.
    SetOrtaCTE(nullptr);
}

void TOrtaCTeDACTeRL::SetOrtaCTE(TOrtaCTe* componente) {
    // Both sides hold a plain pointer to the other. The old component is released only if it still
    // points here, as another printer may have taken the place since. The early return leaves an
    // unchanged link alone.
    if (componente == m_cte)
        return;
    if (m_cte && m_cte->DACTE == this)
        m_cte->DACTE = nullptr;
    m_cte = componente;
    if (m_cte)
        m_cte->DACTE = this;
}

QString TOrtaCTeDACTeRL::CaractereQuebraDeLinha() const {
    // The break mark is a setting of the component; without one it is "|".
    return m_cte ? m_cte->Configuracoes().WebServices().QuebradeLinha : QStringLiteral("|");
}

QList<const TCTe*> TOrtaCTeDACTeRL::documentos(const TCTe* cte) const {
    // A given document is printed alone, otherwise all those loaded in the component. The pointers
    // lead into the component's list and hold only while that list is not changed. With neither
    // source the result is empty, which the callers handle.
    QList<const TCTe*> r;
    if (cte) {
        r << cte;
    } else if (m_cte) {
        for (int i = 0; i < m_cte->Conhecimentos().Count(); ++i)
            r << &m_cte->Conhecimentos()[i].CTe();
    }
    return r;
}

QByteArray TOrtaCTeDACTeRL::GerarPDF(const QList<const TCTe*>& docs) const {
    return gerarPDF(docs, TamanhoPapel == TpcnTamanhoPapel::tpA5);
}

QPageLayout TOrtaCTeDACTeRL::layoutPagina(bool a5) {
    // The A5 sheet lies across: 210 mm wide, 148 mm high.
    return QPageLayout(QPageSize(a5 ? QPageSize::A5 : QPageSize::A4),
                       a5 ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

void TOrtaCTeDACTeRL::desenhar(impressao::Folhas& folhas, const QList<const TCTe*>& docs, bool a5,
                               QList<dacte::Faixa>* faixas) const {
    QPainter& p = folhas.painter();
    // Tells the page loop that the sheet is already open. It has to drop after the first document,
    // or the second would be drawn over it.
    bool primeiroDoc = true;
    for (const TCTe* c : docs) {
        if (a5)
            desenharCTeA5(folhas, p, *this, *c, primeiroDoc);
        else
            desenharCTe(folhas, p, *this, *c, primeiroDoc, faixas);
        primeiroDoc = false;
    }
}

QByteArray TOrtaCTeDACTeRL::gerarPDF(const QList<const TCTe*>& docs, bool a5,
                                     QList<dacte::Faixa>* faixas) const {
    // A PDF needs at least one page. Callers for which nothing to print is normal test the list
    // before they come here.
    if (docs.isEmpty())
        throw EOrtaException(QStringLiteral("Nenhum relatorio foi inicializado."));
    // Title and description come from the first document even when the file holds several.
    const TCTe& primeiro = *docs.first();
    impressao::FolhasPDF folhas(
        layoutPagina(a5),
        QStringLiteral("DACTE - Conhecimento nº ") + dacte::NumeroAgrupado(primeiro.ide.nCT),
        QStringLiteral("Número: %1; Data de emissão: %2; Destinatário: %3; CNPJ: %4")
            .arg(dacte::NumeroAgrupado(primeiro.ide.nCT), data(primeiro.ide.dhEmi, "dd/MM/yyyy"),
                 primeiro.dest.xNome, primeiro.dest.CNPJCPF));
    desenhar(folhas, docs, a5, faixas);
    return folhas.fim();
}

bool TOrtaCTeDACTeRL::comPrevia() const {
    // A preview needs both the option and a receiver; with the option alone the output goes to the
    // printer.
    return MostraPreview && bool(Previa);
}

void TOrtaCTeDACTeRL::mostrar(const QString& titulo, bool a5,
                              const std::function<void(impressao::Folhas&)>& desenho) const {
    // The same drawing code runs on image sheets here and on a PDF elsewhere, so the preview
    // follows the printed layout.
    impressao::FolhasImagem folhas(layoutPagina(a5));
    desenho(folhas);
    Previa(folhas.fim(titulo));
}

QString TOrtaCTeDACTeRL::PathPDF() const {
    QString pasta = PastaPDF.trimmed();
    // Falls back to a "pdf" folder beside the program.
    if (pasta.isEmpty())
        pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/pdf");
    // The result ends in a slash without exception, because caminhoPDF appends the file name
    // directly.
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

QString TOrtaCTeDACTeRL::pastaPDF() const {
    QString pasta = PathPDF();
    // Subfolders need the option, a linked component and a loaded CT-e. Otherwise the plain folder
    // is used.
    if (!UsaSeparadorPathPDF || !m_cte || m_cte->Conhecimentos().Count() == 0)
        return pasta;
    // Issuer and date come from the component's first CT-e, so the files of one request go to the
    // same folder whichever document they show.
    const TCTe& c = m_cte->Conhecimentos()[0].CTe();
    TArquivosConfCTe& arq = m_cte->Configuracoes().Arquivos();
    // The setting chooses between the issue date and the present moment for the dated part of the
    // path.
    const QDateTime quando = arq.EmissaoPathCTe ? c.ide.dhEmi : QDateTime::currentDateTime();
    QString literal;
    // The folder name follows the model: 57 and 67 have fixed names, 0 asks the component, and
    // another model gives none.
    if (arq.AdicionarLiteral)
        literal = c.ide.modelo == 57   ? QStringLiteral("CTe")
                  : c.ide.modelo == 67 ? QStringLiteral("CTeOS")
                  : c.ide.modelo == 0  ? m_cte->GetNomeModeloDFe()
                                       : QString();
    pasta = arq.GetPath(pasta, literal, c.emit_.CNPJ, c.emit_.IE, quando);
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

void TOrtaCTeDACTeRL::ImprimirDACTe(const TCTe* cte) {
    const QList<const TCTe*> docs = documentos(cte);
    if (docs.isEmpty())
        return;
    const bool a5 = TamanhoPapel == TpcnTamanhoPapel::tpA5;
    // The preview replaces the printing and does not come before it, hence the return.
    if (comPrevia()) {
        mostrar(QStringLiteral("DACTE"), a5, [&](impressao::Folhas& f) { desenhar(f, docs, a5); });
        return;
    }
    impressao::ImprimirPDF(GerarPDF(docs), ComandoImpressao, Impressora, NumCopias, QStringLiteral("DACTE"));
}

QString TOrtaCTeDACTeRL::caminhoPDF(const QString& pastaPadrao, const QString& nomePadrao,
                                    const QString& parte) const {
    QString pasta = pastaPadrao, nome = nomePadrao;
    const QString doc = NomeDocumento.trimmed();
    // A name set by the user replaces the default one, and its folder as well if it contains a
    // slash. "/tmp/a.pdf" with parte "123" gives "/tmp/a-123.pdf", while plain "a" gives "a.pdf"
    // in the default folder.
    if (!doc.isEmpty()) {
        const QFileInfo fi(doc);
        if (doc.contains(QLatin1Char('/')))
            pasta = fi.path() + QLatin1Char('/');
        // A name without an extension gets the default one.
        const QString base = fi.suffix().isEmpty() ? fi.fileName() : fi.completeBaseName();
        // completeBaseName keeps inner dots, so "a.b.pdf" has the base "a.b" and the extension
        // "pdf".
        const QString extensao = fi.suffix().isEmpty() ? QFileInfo(nomePadrao).suffix() : fi.suffix();
        nome = base + (parte.isEmpty() ? QString() : QLatin1Char('-') + parte) + QLatin1Char('.') + extensao;
    }
    // Creates missing parent folders as well and succeeds when the folder exists, so only a real
    // failure raises the error.
    if (!QDir().mkpath(pasta))
        throw EOrtaException(
            QStringLiteral("Erro ao gerar PDF. Diretório: %1 não pode ser criado").arg(pasta));
    return pasta + nome;
}

void TOrtaCTeDACTeRL::gravar(const QString& caminho, const QByteArray& pdf) const {
    QFile f(caminho);
    // A short write counts as a failure too, so a full disk is reported instead of leaving a cut
    // file unnoticed. An existing file is replaced.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(pdf) != pdf.size())
        throw EOrtaException(QStringLiteral("Erro ao gerar PDF. Arquivo não pode ser gravado: ") + caminho);
}

void TOrtaCTeDACTeRL::ImprimirDACTePDF(const TCTe* cte) {
    // Cleared first, so it is empty when there was nothing to print. After several documents it
    // holds the path of the last one.
    ArquivoPDF.clear();
    const QList<const TCTe*> docs = documentos(cte);
    for (int i = 0; i < docs.size(); ++i) {
        const TCTe& c = *docs[i];
        const QString chave = OrtaUtil::OnlyNumber(c.infCTe.Id);
        // Several CT-e under one given name: each file carries its key after the name.
        const QString caminho =
            caminhoPDF(pastaPDF(), chave + QStringLiteral("-cte.pdf"), docs.size() > 1 ? chave : QString());
        gravar(caminho, GerarPDF({&c}));
        ArquivoPDF = caminho;
        // The index fits the component's list only when the documents were taken from it, that is,
        // when no cte was given.
        if (!cte && m_cte)
            m_cte->Conhecimentos()[i].NomeArqPDF = caminho;
    }
}

void TOrtaCTeDACTeRL::ImprimirDACTePDF(QByteArray& pdf, const TCTe* cte) {
    pdf.clear();
    const QList<const TCTe*> docs = documentos(cte);
    // This form is A4 whatever the chosen paper size. Nothing to print leaves the array empty,
    // where gerarPDF would raise an error.
    if (!docs.isEmpty())
        pdf = gerarPDF(docs, false);
}

namespace {

QString dataHora(const QDateTime& d) {
    return data(d, "dd/MM/yyyy HH:mm:ss");
}

// A caption over a value, framed.
void quadro(Desenho& d, double x, double y, double w, double h, const QString& legenda, const QString& valor,
            int px = 11, bool negrito = false, int alinhamento = Qt::AlignLeft | Qt::AlignTop) {
    d.caixa(x, y, w, h);
    d.texto(x + 2, y + 1, w - 4, 10, legenda, 7);
    d.texto(x + 2, y + 11, w - 4, h - 12, valor, px, negrito, alinhamento, Qt::black, true);
}

struct DadosParte {
    QString nome, doc, endereco, bairro, cep, municipio, fone, ie;
};

// A template because the address types of issuer and parties differ while sharing these field
// names.
template <typename E>
DadosParte dadosParte(const QString& nome, const QString& doc, const QString& ie, const QString& fone,
                      const E& e) {
    return {nome,
            cnpjCpf(doc),
            e.xLgr + QStringLiteral(", ") + e.nro,
            e.xBairro,
            cep(e.CEP),
            e.xMun + QStringLiteral(" - ") + e.UF,
            fone.trimmed().isEmpty() ? QString() : ortaga::FormatarFone(fone),
            ie};
}

DadosParte tomadorEvento(const TCTe& c) {
    // The model decides where the taker is held: c.toma for 67, toma4 or the party named by toma03
    // for 57. Another model gives an empty block with its captions.
    if (c.ide.modelo == 67)
        return dadosParte(c.toma.xNome, c.toma.CNPJCPF, c.toma.IE, c.toma.fone, c.toma.enderToma);
    if (c.ide.modelo != 57)
        return {};
    const TToma4& t4 = c.ide.toma4;
    if (!t4.xNome.isEmpty())
        return dadosParte(t4.xNome, t4.CNPJCPF, t4.IE, t4.fone, t4.enderToma);
    switch (c.ide.toma03.Toma) {
    case TpcteTomador::tmRemetente:
        return dadosParte(c.rem.xNome, c.rem.CNPJCPF, c.rem.IE, c.rem.fone, c.rem.enderReme);
    case TpcteTomador::tmExpedidor:
        return dadosParte(c.exped.xNome, c.exped.CNPJCPF, c.exped.IE, c.exped.fone, c.exped.enderExped);
    case TpcteTomador::tmRecebedor:
        return dadosParte(c.receb.xNome, c.receb.CNPJCPF, c.receb.IE, c.receb.fone, c.receb.enderReceb);
    case TpcteTomador::tmDestinatario:
        return dadosParte(c.dest.xNome, c.dest.CNPJCPF, c.dest.IE, c.dest.fone, c.dest.enderDest);
    case TpcteTomador::tmOutros:
        break;
    }
    return {};
}

void bandaParte(Desenho& d, const QString& titulo, const DadosParte& p, const QString& legendaDoc) {
    // The three rows of 34 units end at 120, the height by which desenharEvento moves down after
    // this band.
    d.caixa(0, 0, kLargura, 120);
    d.texto(0, 2, kLargura, 14, titulo, 11, true, Qt::AlignHCenter | Qt::AlignTop);
    quadro(d, 0, 18, 560, 34, QStringLiteral("NOME / RAZÃO SOCIAL"), p.nome);
    quadro(d, 560, 18, kLargura - 560, 34, legendaDoc, p.doc);
    quadro(d, 0, 52, 400, 34, QStringLiteral("ENDEREÇO"), p.endereco);
    quadro(d, 400, 52, 220, 34, QStringLiteral("BAIRRO"), p.bairro);
    quadro(d, 620, 52, kLargura - 620, 34, QStringLiteral("CEP"), p.cep);
    quadro(d, 0, 86, 400, 34, QStringLiteral("MUNICÍPIO"), p.municipio);
    quadro(d, 400, 86, 170, 34, QStringLiteral("FONE / FAX"), p.fone);
    quadro(d, 570, 86, kLargura - 570, 34, QStringLiteral("INSCRIÇÃO ESTADUAL"), p.ie);
}

bool tipoDaTabela(TOrtaTipoEvento t) {
    // These are the types for which CondicoesEvento has text. A type added there has to be added
    // here too, or its conditions are not drawn.
    switch (t) {
    case TOrtaTipoEvento::teCCe:
    case TOrtaTipoEvento::teCancelamento:
    case TOrtaTipoEvento::teEPEC:
    case TOrtaTipoEvento::teMultiModal:
    case TOrtaTipoEvento::tePrestDesacordo:
    case TOrtaTipoEvento::teGTV:
    case TOrtaTipoEvento::teComprEntrega:
    case TOrtaTipoEvento::teCancComprEntrega:
    case TOrtaTipoEvento::teCancPrestDesacordo:
    case TOrtaTipoEvento::teInsucessoEntregaCTe:
    case TOrtaTipoEvento::teCancInsucessoEntregaCTe:
        return true;
    default:
        return false;
    }
}

void desenharEvento(QPainter& p, const TOrtaCTeDACTeRL& o, const TInfEventoCollectionItem& item,
                    const TCTe* c, bool comMargens) {
    const TInfEvento& ev = item.InfEvento;
    const TRetInfEvento& ret = item.RetInfEvento;
    // The stream form keeps the layout's own 7 mm margins.
    const double esquerda = impressao::MmParaUnidades(comMargens ? o.MargemEsquerda : 7);
    const double topo = impressao::MmParaUnidades(comMargens ? o.MargemSuperior : 7);
    const double fundo = kAlturaPagina - impressao::MmParaUnidades(comMargens ? o.MargemInferior : 7);
    Desenho d(p, esquerda, topo);
    const auto [titulo, cabecalhoEvento] = dacte::TitulosEvento(ev.tpEvento);

    d.caixa(0, 0, kLargura, 73);
    d.texto(0, 6, kLargura, 20, titulo, 16, true, Qt::AlignHCenter | Qt::AlignTop);
    d.texto(0, 28, kLargura, 18,
            QStringLiteral("Não possui valor fiscal, simples representação do evento indicado abaixo."), 13,
            false, Qt::AlignHCenter | Qt::AlignTop);
    d.texto(0, 48, kLargura, 18,
            QStringLiteral("CONSULTE A AUTENTICIDADE DO EVENTO NO SITE DA SEFAZ AUTORIZADORA."), 13, false,
            Qt::AlignHCenter | Qt::AlignTop);
    d.descer(73);

    // Without a CT-e the three bands about it are left out and the event data moves up under the
    // title.
    if (c) {
        d.caixa(0, 0, kLargura, 90);
        d.texto(0, 2, 380, 14, QStringLiteral("CONHECIMENTO DE TRANSPORTE ELETRÔNICO - CT-e"), 11, true,
                Qt::AlignHCenter | Qt::AlignTop);
        quadro(d, 0, 18, 50, 34, QStringLiteral("MODELO"), QString::number(c->ide.modelo));
        quadro(d, 50, 18, 50, 34, QStringLiteral("SÉRIE"), QString::number(c->ide.serie));
        quadro(d, 100, 18, 110, 34, QStringLiteral("NÚMERO"), dacte::NumeroAgrupado(c->ide.nCT), 13, true);
        quadro(d, 210, 18, 170, 34, QStringLiteral("DATA E HORA DE EMISSÃO"), dataHora(c->ide.dhEmi));
        quadro(d, 0, 52, 380, 38, QStringLiteral("Chave de acesso"), chaveFormatada(c->infCTe.Id), 11, true,
               Qt::AlignHCenter | Qt::AlignTop);
        d.imagem(382, 20, 357, 48, impressao::ImagemCode128(OrtaUtil::OnlyNumber(c->infCTe.Id)), false);
        d.descer(90);
        const TEmit& e = c->emit_;
        bandaParte(d, QStringLiteral("EMITENTE"),
                   dadosParte(e.xNome, e.CNPJ, e.IE, e.enderEmit.fone, e.enderEmit), QStringLiteral("CNPJ"));
        d.descer(120);
        // Drawn after the move to the taker's band and before its content, so boxes and texts lie
        // over the picture.
        if (const QImage marca = marcaDagua(o); !marca.isNull())
            d.imagem(0, 20, kLargura, 81, marca);
        bandaParte(d, QStringLiteral("TOMADOR DO SERVIÇO"), tomadorEvento(*c), QStringLiteral("CNPJ / CPF"));
        d.descer(120);
    }

    d.caixa(0, 0, kLargura, 120);
    d.texto(0, 2, kLargura, 14, cabecalhoEvento, 11, true, Qt::AlignHCenter | Qt::AlignTop);
    quadro(d, 0, 18, 150, 34, QStringLiteral("ORGÃO"), QString::number(ev.cOrgao()));
    quadro(d, 150, 18, 350, 34, QStringLiteral("AMBIENTE"),
           ev.tpAmb == TOrtaTipoAmbiente::taProducao ? QStringLiteral("PRODUÇÃO")
                                                     : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"),
           11, true);
    quadro(d, 500, 18, kLargura - 500, 34, QStringLiteral("DATA E HORA DE EMISSÃO DO EVENTO"),
           dataHora(ev.dhEvento));
    // Type and description are asked from the event itself, while status and protocol come from
    // the authority's answer.
    quadro(d, 0, 52, 150, 34, QStringLiteral("EVENTO"), ev.TipoEvento());
    quadro(d, 150, 52, 450, 34, QStringLiteral("DESCRIÇÃO DO EVENTO"), ev.DescEvento());
    quadro(d, 600, 52, kLargura - 600, 34, QStringLiteral("SEQUÊNCIA DO EVENTO"),
           QString::number(ev.nSeqEvento));
    quadro(d, 0, 86, 450, 34, QStringLiteral("STATUS"),
           QString::number(ret.cStat) + QStringLiteral(" - ") + ret.xMotivo);
    quadro(d, 450, 86, kLargura - 450, 34, QStringLiteral("N° PROTOCOLO"),
           ret.nProt + QLatin1Char(' ') + dataHora(ret.dhRegEvento), 11, false,
           Qt::AlignHCenter | Qt::AlignTop);
    d.descer(120);

    const bool homologacao = ev.tpAmb == TOrtaTipoAmbiente::taHomologacao;
    // The band is for types with conditions, and in the test environment for every type, since
    // that is where the notice is printed.
    if (tipoDaTabela(ev.tpEvento) || homologacao) {
        const auto [cabecalho, linhas] = dacte::CondicoesEvento(ev);
        d.caixa(0, 0, kLargura, 137);
        // A type without conditions has an empty heading; the general one takes its place.
        d.texto(0, 2, kLargura, 14, cabecalho.isEmpty() ? QStringLiteral("CONDICÕES DE USO") : cabecalho, 11,
                true, Qt::AlignHCenter | Qt::AlignTop);
        if (tipoDaTabela(ev.tpEvento))
            d.texto(4, 18, 732, 103, linhas.join(QLatin1Char('\n')), 8, false, Qt::AlignLeft | Qt::AlignTop,
                    Qt::black, true, true);
        if (homologacao)
            d.texto(0, 50, kLargura, 40, QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), 27,
                    true, Qt::AlignHCenter | Qt::AlignTop, kCinza);
        d.descer(137);
    }

    if (ev.tpEvento == TOrtaTipoEvento::teCCe) {
        // Four lists filled in step, one line per correction. Wrapping stays off when they are
        // drawn, so that item, group, field and value of a correction remain on the same line.
        QStringList col[4];
        for (const TInfCorrecaoCollectionItem& i : ev.detEvento.infCorrecao) {
            col[0] << QString::number(i.nroItemAlterado);
            col[1] << i.grupoAlterado;
            col[2] << i.campoAlterado;
            col[3] << i.valorAlterado;
        }
        d.caixa(0, 0, kLargura, 352);
        d.texto(0, 2, kLargura, 14, QStringLiteral("CORREÇÃO"), 11, true, Qt::AlignHCenter | Qt::AlignTop);
        const double xs[] = {0, 50, 230, 410}, ws[] = {50, 180, 180, kLargura - 410};
        const char* const titulos[] = {"ITEM", "GRUPO", "CAMPO", "VALOR"};
        for (int i = 0; i < 4; ++i) {
            d.caixa(xs[i], 18, ws[i], 334);
            d.texto(xs[i] + 2, 20, ws[i] - 4, 12, QString::fromLatin1(titulos[i]), 7);
            d.texto(xs[i] + 2, 34, ws[i] - 4, 310, col[i].join(QLatin1Char('\n')), 11, false,
                    (i == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        }
    }

    // Placed from the bottom margin, so the print line keeps its place whichever bands were drawn
    // above.
    Desenho r(p, esquerda, fundo - 19);
    const QDateTime agora =
        o.DataHoraImpressao.isValid() ? o.DataHoraImpressao : QDateTime::currentDateTime();
    r.texto(0, 3, 370, 14, QStringLiteral("DATA E HORA DA IMPRESSÃO: ") + dataHora(agora), 9);
    r.texto(370, 3, kLargura - 370, 14, o.Sistema + QStringLiteral(" - ") + o.Usuario, 9, false,
            Qt::AlignRight | Qt::AlignTop);
}

void desenharInutilizacao(QPainter& p, const TOrtaCTeDACTeRL& o, const TinutCTe& inut,
                          const TRetInutCTe& ret) {
    const double esquerda = impressao::MmParaUnidades(o.MargemEsquerda);
    const double fundo = kAlturaPagina - impressao::MmParaUnidades(o.MargemInferior);
    Desenho d(p, esquerda, impressao::MmParaUnidades(o.MargemSuperior));
    d.caixa(0, 0, kLargura, 61);
    d.texto(0, 4, kLargura, 20, QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DO CT-E"), 16, true,
            Qt::AlignHCenter | Qt::AlignTop);
    d.texto(0, 24, kLargura, 18,
            QStringLiteral("Não possui valor fiscal, simples representação do fato indicado abaixo."), 13,
            false, Qt::AlignHCenter | Qt::AlignTop);
    d.texto(0, 41, kLargura, 18, QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA."),
            13, false, Qt::AlignHCenter | Qt::AlignTop);
    d.descer(61);

    // Splitting an empty text still gives one element, so the height below never starts from zero
    // lines.
    const QStringList just = ret.xJust.split(QLatin1Char('\n'));
    // The reason's box grows with its text: up to five lines the minimum of 87 holds, and six
    // lines need 16 * 6 + 4 = 100.
    const double hJust = qMax(87.0, 16.0 * just.size() + 4);
    // 220 is the band's height with the minimum box, so only the growth is added: six lines give
    // 233. The inner frame starts at 128 and is hJust + 5 high, which ends at the same place.
    const double h = 220 - 87 + hJust;
    d.caixa(0, 0, kLargura, h);
    d.texto(0, 2, kLargura, 14, QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO"), 11, true,
            Qt::AlignHCenter | Qt::AlignTop);
    d.linha(0, 17, kLargura, 17, Qt::black, 1);
    const int centro = Qt::AlignHCenter | Qt::AlignTop;
    // The figures come from the authority's answer, except the environment in the next field,
    // which is the one of the request.
    quadro(d, 0, 20, 150, 36, QStringLiteral("ORGÃO"), QString::number(ret.cUF), 13, false, centro);
    quadro(d, 150, 20, kLargura - 150, 36, QStringLiteral("AMBIENTE"),
           inut.tpAmb == TOrtaTipoAmbiente::taProducao ? QStringLiteral("PRODUÇÃO")
                                                       : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"),
           13, true);
    quadro(d, 0, 56, 150, 36, QStringLiteral("ANO"), QString::number(ret.ano), 13, false, centro);
    quadro(d, 150, 56, 150, 36, QStringLiteral("MODELO"), QString::number(ret.Modelo), 13);
    quadro(d, 300, 56, 150, 36, QStringLiteral("SÉRIE"), QString::number(ret.Serie), 13);
    quadro(d, 450, 56, kLargura - 450, 36, QStringLiteral("NÚMERAÇÃO INUTILIZADA"),
           QStringLiteral("%1 a %2").arg(ret.nCTIni).arg(ret.nCTFin), 13);
    quadro(d, 0, 92, 450, 36, QStringLiteral("STATUS"),
           QString::number(ret.cStat) + QStringLiteral(" - ") + ret.xMotivo, 13);
    quadro(d, 450, 92, kLargura - 450, 36, QStringLiteral("Nº PROTOCOLO"),
           ret.nProt + QLatin1Char(' ') + dataHora(ret.dhRecbto), 13, false, centro);
    d.caixa(0, 128, kLargura, hJust + 5);
    d.texto(2, 129, 200, 10, QStringLiteral("JUSTIFICATIVA"), 7);
    d.texto(4, 140, kLargura - 8, hJust - 8, just.join(QLatin1Char('\n')), 13);

    Desenho r(p, esquerda, fundo - 32);
    r.linha(0, 0, kLargura, 0, Qt::black, 1);
    const QDateTime agora =
        o.DataHoraImpressao.isValid() ? o.DataHoraImpressao : QDateTime::currentDateTime();
    r.texto(0, 4, 370, 14, QStringLiteral("DATA E HORA DA IMPRESSÃO: ") + dataHora(agora), 9);
    // With neither system nor user set a fixed name is printed, in place of a lone dash.
    const QString sistema = o.Sistema.isEmpty() && o.Usuario.isEmpty()
                                ? QStringLiteral("Ortaga")
                                : o.Sistema + QStringLiteral(" - ") + o.Usuario;
    r.texto(370, 4, kLargura - 370, 14, sistema, 9, false, Qt::AlignRight | Qt::AlignTop);
}

// Text for the properties of the PDF, not for the page.
QString informacao(const TCTe& c) {
    return QStringLiteral("Número:%1; Data de emissão: %2; Destinatário: %3; CNPJ: %4")
        .arg(dacte::NumeroAgrupado(c.ide.nCT), data(c.ide.dhEmi, "dd/MM/yyyy"), c.dest.xNome, c.dest.CNPJCPF);
}

} // namespace

namespace dacte {

// The first text is the page title and the second the heading of the event's band. They differ
// only for the EPEC. A type without a case of its own gets the titles of the correction letter.
std::pair<QString, QString> TitulosEvento(TOrtaTipoEvento tipo) {
    switch (tipo) {
    case TOrtaTipoEvento::teCancelamento:
        return {QStringLiteral("CANCELAMENTO"), QStringLiteral("CANCELAMENTO")};
    case TOrtaTipoEvento::teEPEC:
        return {QStringLiteral("EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC"),
                QStringLiteral("EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA")};
    case TOrtaTipoEvento::teMultiModal:
        return {QStringLiteral("REGISTROS DO MULTIMODAL"), QStringLiteral("REGISTROS DO MULTIMODAL")};
    case TOrtaTipoEvento::tePrestDesacordo:
        return {QStringLiteral("PRESTAÇÃO DE SERVIÇO EM DESACORDO"),
                QStringLiteral("PRESTAÇÃO DE SERVIÇO EM DESACORDO")};
    case TOrtaTipoEvento::teGTV:
        return {QStringLiteral("INFORMAÇÕES DA GTV"), QStringLiteral("INFORMAÇÕES DA GTV")};
    case TOrtaTipoEvento::teComprEntrega:
        return {QStringLiteral("COMPROVANTE DE ENTREGA"), QStringLiteral("COMPROVANTE DE ENTREGA")};
    case TOrtaTipoEvento::teCancComprEntrega:
        return {QStringLiteral("CANCELAMENTO DO COMPROVANTE DE ENTREGA"),
                QStringLiteral("CANCELAMENTO DO COMPROVANTE DE ENTREGA")};
    case TOrtaTipoEvento::teCancPrestDesacordo:
        return {QStringLiteral("CANCELAMENTO PRESTAÇÃO DE SERVIÇO EM DESACORDO"),
                QStringLiteral("CANCELAMENTO PRESTAÇÃO DE SERVIÇO EM DESACORDO")};
    case TOrtaTipoEvento::teInsucessoEntregaCTe:
        return {QStringLiteral("INSUCESSO NA ENTREGA"), QStringLiteral("INSUCESSO NA ENTREGA")};
    case TOrtaTipoEvento::teCancInsucessoEntregaCTe:
        return {QStringLiteral("CANCELAMENTO DO INSUCESSO NA ENTREGA"),
                QStringLiteral("CANCELAMENTO DO INSUCESSO NA ENTREGA")};
    default:
        return {QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"),
                QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA")};
    }
}

// Gives the heading and the lines of the conditions band. Labels in a case are filled to equal
// length because the band is drawn in a fixed-width font.
std::pair<QString, QStringList> CondicoesEvento(const TInfEvento& ev) {
    const TDetEvento& d = ev.detEvento;
    // Fixed number of decimals and a decimal comma: -23.5505 with six places prints as
    // "-23,550500".
    const auto decimal = [](double v, int casas) {
        return QString::number(v, 'f', casas).replace(QLatin1Char('.'), QLatin1Char(','));
    };
    const auto valor = [](const Currency& v) {
        return v.toString(2).replace(QLatin1Char('.'), QLatin1Char(','));
    };
    const QString descricao = QStringLiteral("DESCRIÇÃO");
    switch (ev.tpEvento) {
    case TOrtaTipoEvento::teCCe:
        return {
            QStringLiteral("CONDIÇÕES DE USO"),
            {QStringLiteral(
                 "A Carta de Correção e disciplinada pelo Art. 58-B do CONVENIO/SINIEF 06/89: Fica "
                 "permitida a utilizacao de carta de correcao, para regularização"),
             QStringLiteral(
                 "de erro ocorrido na emissão de documentos fiscais relativos a prestação de serviço "
                 "de transporte, desde que o erro nao esteja relacionado com:"),
             QStringLiteral("I - as variaveis que determinam o valor do imposto tais como: base de calculo, "
                            "alíquota, diferença de preço, quantidade, valor da prestação;"),
             QStringLiteral("II - a correção de dados cadastrais que implique mudanca do emitente, tomador, "
                            "remetente ou do destinatário;"),
             QStringLiteral("III - a data de emissão ou de saída.")}};
    case TOrtaTipoEvento::teCancelamento:
        return {descricao,
                {QStringLiteral("Protocolo do CTe Cancelado: ") + d.nProt,
                 QStringLiteral("Motivo do Cancelamento    : ") + d.xJust,
                 QStringLiteral("Chave do CTe Cancelado    : ") + ev.chCTe}};
    case TOrtaTipoEvento::teEPEC:
        return {
            descricao,
            {QStringLiteral("Motivo do EPEC     : ") + d.xJust,
             QStringLiteral("Valor do ICMS      : ") + valor(d.vICMS),
             QStringLiteral("Valor da Prestação : ") + valor(d.vTPrest),
             QStringLiteral("Valor da Carga     : ") + valor(d.vCarga),
             QStringLiteral("UF de inicio/fim da prestação: ") + d.UFIni + QStringLiteral(" / ") + d.UFFim}};
    case TOrtaTipoEvento::teMultiModal:
        return {descricao,
                {QStringLiteral("Registro : ") + d.xRegistro, QStringLiteral("Documento: ") + d.nDoc}};
    case TOrtaTipoEvento::tePrestDesacordo:
        return {QStringLiteral("JUSTIFICATIVA"), {d.xOBS}};
    case TOrtaTipoEvento::teGTV: {
        QStringList l;
        // One entry is shown, the first; an empty list leaves the band with its heading alone.
        if (d.infGTV.Count() > 0)
            l << QStringLiteral("Documento    : ") + d.infGTV[0].nDoc
              << QStringLiteral("Identificador: ") + d.infGTV[0].id;
        return {QStringLiteral("INFORMAÇÕES DO GTV"), l};
    }
    case TOrtaTipoEvento::teComprEntrega:
        return {descricao,
                {QStringLiteral("Documento: ") + d.nDoc, QStringLiteral("Nome     : ") + d.xNome,
                 QStringLiteral("Latitude : ") + decimal(d.latitude, 6),
                 QStringLiteral("Longitude: ") + decimal(d.longitude, 6)}};
    case TOrtaTipoEvento::teCancComprEntrega:
        return {descricao, {QStringLiteral("Protocolo do Evento de Cancelamento: ") + d.nProtCE}};
    case TOrtaTipoEvento::teCancPrestDesacordo:
        return {descricao, {QStringLiteral("Protocolo do Evento de Prestação Cancelado: ") + d.nProt}};
    case TOrtaTipoEvento::teInsucessoEntregaCTe:
        // For the motive "other" the free text is printed, for the rest the description of the
        // code.
        return {descricao,
                {QStringLiteral("Protocolo: ") + d.nProt,
                 QStringLiteral("Data/Hora: ") + dataHora(d.dhTentativaEntrega),
                 QStringLiteral("Tentativa: ") + QString::number(d.nTentativa),
                 QStringLiteral("Latitude : ") + decimal(d.latitude, 6),
                 QStringLiteral("Longitude: ") + decimal(d.longitude, 6),
                 QStringLiteral("Motivo   : ") +
                     (d.tpMotivo == TtpMotivo::tmOutro ? d.xJustMotivo : tpMotivoToDesc(d.tpMotivo))}};
    case TOrtaTipoEvento::teCancInsucessoEntregaCTe:
        return {descricao, {QStringLiteral("Protocolo do Evento de Cancelamento: ") + d.nProt}};
    default:
        // An empty pair makes desenharEvento use its general heading and no lines.
        return {};
    }
}

} // namespace dacte

// Pairs every event with the CT-e it is printed with. A given cte is used for all of them, without
// comparing keys. Otherwise the component's documents are searched by key, and an event that
// matches none gets a null pointer and is printed without the CT-e bands. The pairs point into
// eventos, which must stay alive while they are used.
QList<std::pair<const TInfEventoCollectionItem*, const TCTe*>>
TOrtaCTeDACTeRL::paresEventos(const TEventoCTe& eventos, const TCTe* cte) const {
    QList<std::pair<const TInfEventoCollectionItem*, const TCTe*>> r;
    const QList<const TCTe*> lista = documentos(nullptr);
    for (const TInfEventoCollectionItem& ev : eventos.Evento) {
        const TCTe* par = cte;
        if (!cte && !lista.isEmpty()) {
            par = nullptr;
            for (const TCTe* c : lista)
                if (OrtaUtil::OnlyNumber(c->infCTe.Id) == ev.InfEvento.chCTe) {
                    par = c;
                    break;
                }
        }
        r.append({&ev, par});
    }
    return r;
}

QString TOrtaCTeDACTeRL::tituloEventos(const TCTe* c, bool comMargens) {
    // Without a CT-e there is no number to name, so the title stays empty.
    if (!c)
        return QString();
    return (comMargens ? QStringLiteral("DACTE - Conhecimento nº ")
                       : QStringLiteral("Evento - Nota fiscal nº ")) +
           dacte::NumeroAgrupado(c->ide.nCT);
}

void TOrtaCTeDACTeRL::desenharEventos(impressao::Folhas& folhas, const ParesEventos& eventos,
                                      bool comMargens) const {
    // One event per page, with the same rule for the first page as in desenhar.
    bool primeiro = true;
    for (const auto& [ev, cte] : eventos) {
        if (!primeiro)
            folhas.novaPagina();
        primeiro = false;
        desenharEvento(folhas.painter(), *this, *ev, cte, comMargens);
    }
}

QByteArray TOrtaCTeDACTeRL::GerarPDFEventos(const ParesEventos& eventos, bool comMargens) const {
    if (eventos.isEmpty())
        throw EOrtaException(QStringLiteral("Nenhum relatorio foi inicializado."));
    // Title and properties follow the first event's CT-e, which may be null; the other events do
    // not affect them.
    const TCTe* c = eventos.first().second;
    impressao::FolhasPDF pdf(layoutPagina(false), tituloEventos(c, comMargens),
                             c ? informacao(*c) : QString());
    desenharEventos(pdf, eventos, comMargens);
    return pdf.fim();
}

void TOrtaCTeDACTeRL::ImprimirEVENTO(const TEventoCTe& eventos, const TCTe* cte) {
    const ParesEventos pares = paresEventos(eventos, cte);
    // No events means nothing to do. The test must come first, as GerarPDFEventos raises an error
    // for an empty list.
    if (pares.isEmpty())
        return;
    // The whole request is one job (one preview): one page per event.
    if (comPrevia()) {
        mostrar(QStringLiteral("Evento do CT-e"), false,
                [&](impressao::Folhas& f) { desenharEventos(f, pares, true); });
        return;
    }
    impressao::ImprimirPDF(GerarPDFEventos(pares), ComandoImpressao, Impressora, NumCopias,
                           QStringLiteral("evento do CT-e"));
}

void TOrtaCTeDACTeRL::ImprimirEVENTOPDF(const TEventoCTe& eventos, const TCTe* cte) {
    ArquivoPDF.clear();
    // All the paths are collected, unlike ImprimirDACTePDF, which keeps the last.
    QStringList nomes;
    const ParesEventos pares = paresEventos(eventos, cte);
    for (const auto& par : pares) {
        const QString id = OrtaUtil::OnlyNumber(par.first->InfEvento.Id);
        // Several events under one given name: each file carries its Id after the name.
        const QString caminho = caminhoPDF(pastaPDF(), id + QStringLiteral("-procEventoCTe.pdf"),
                                           pares.size() > 1 ? id : QString());
        gravar(caminho, GerarPDFEventos({par}));
        nomes << caminho;
    }
    // One path per line, separated by carriage return and line feed, so a reader has to split the
    // value when there were several events.
    ArquivoPDF = nomes.join(QStringLiteral("\r\n"));
}

void TOrtaCTeDACTeRL::ImprimirEVENTOPDF(QByteArray& pdf, const TEventoCTe& eventos, const TCTe* cte) {
    ParesEventos pares;
    // With a CT-e given, this form prints a single event, the first that carries its key. When
    // none does, the first event is printed without CT-e data. Without a CT-e all the events are
    // printed.
    if (cte) {
        const QString chave = OrtaUtil::OnlyNumber(cte->infCTe.Id);
        for (const TInfEventoCollectionItem& ev : eventos.Evento)
            if (ev.InfEvento.chCTe == chave) {
                pares.append({&ev, cte});
                break;
            }
        if (pares.isEmpty() && eventos.Evento.Count() > 0)
            pares.append({&eventos.Evento[0], nullptr});
    } else {
        pares = paresEventos(eventos, nullptr);
    }
    pdf.clear();
    if (!pares.isEmpty())
        pdf = GerarPDFEventos(pares, false);
}

void TOrtaCTeDACTeRL::ImprimirEVENTO(const TCTe* cte) {
    // The forms without an event list take the one held by the component and fail with an error
    // when no component is linked.
    ImprimirEVENTO(componente().EventoCTe(), cte);
}

void TOrtaCTeDACTeRL::ImprimirEVENTOPDF(const TCTe* cte) {
    ImprimirEVENTOPDF(componente().EventoCTe(), cte);
}

void TOrtaCTeDACTeRL::ImprimirEVENTOPDF(QByteArray& pdf, const TCTe* cte) {
    ImprimirEVENTOPDF(pdf, componente().EventoCTe(), cte);
}

// cte only serves the title and properties of the file; the page shows the request and the answer
// alone.
QByteArray TOrtaCTeDACTeRL::GerarPDFInutilizacao(const TinutCTe& inut, const TRetInutCTe& ret,
                                                 const TCTe* cte) const {
    impressao::FolhasPDF pdf(layoutPagina(false),
                             cte ? QStringLiteral("Inutilização - Conhecimento nº ") +
                                       dacte::NumeroAgrupado(cte->ide.nCT)
                                 : QString(),
                             cte ? informacao(*cte) : QString());
    desenharInutilizacao(pdf.painter(), *this, inut, ret);
    return pdf.fim();
}

void TOrtaCTeDACTeRL::ImprimirINUTILIZACAO(const TinutCTe& inut, const TRetInutCTe& ret) {
    if (comPrevia()) {
        mostrar(QStringLiteral("Inutilização de numeração do CT-e"), false,
                [&](impressao::Folhas& f) { desenharInutilizacao(f.painter(), *this, inut, ret); });
        return;
    }
    // Reached without a preview: the PDF is made in memory and handed to the print command
    // together with printer and number of copies.
    impressao::ImprimirPDF(GerarPDFInutilizacao(inut, ret), ComandoImpressao, Impressora, NumCopias,
                           QStringLiteral("comprovante de inutilização"));
}

void TOrtaCTeDACTeRL::ImprimirINUTILIZACAOPDF(const TinutCTe& inut, const TRetInutCTe& ret, const TCTe* cte) {
    ArquivoPDF.clear();
    // The request's Id names the file; the answer's is the fallback.
    const QString id = OrtaUtil::OnlyNumber(inut.ID.isEmpty() ? ret.Id : inut.ID);
    const QString caminho = caminhoPDF(pastaPDF(), id + QStringLiteral("-procInutCTe.pdf"));
    gravar(caminho, GerarPDFInutilizacao(inut, ret, cte));
    ArquivoPDF = caminho;
}

TRetInutCTe TOrtaCTeDACTeRL::RespostaInutilizacao(TOrtaCTe& componente) {
    const TinutCTe& pedido = componente.InutCTe();
    const TCTeInutilizacao& w = *componente.WebServices().Inutilizacao;
    TRetInutCTe r;
    // A status of 0 means the service has not answered. The identifying fields then come from the
    // request, so the page can show what was asked for. Status, reason, protocol and receipt date
    // come from the service in both cases.
    const bool respondido = w.cStat != 0;
    // Even an answer may lack its Id, and then the request's is kept.
    r.Id = respondido && !w.ID.isEmpty() ? w.ID : pedido.ID;
    r.tpAmb = respondido ? w.TpAmb : pedido.tpAmb;
    r.verAplic = w.verAplic;
    r.versao = w.versao;
    r.cStat = w.cStat;
    r.xMotivo = w.xMotivo;
    r.xJust = respondido ? w.Justificativa() : pedido.xJust;
    r.cUF = respondido ? w.cUF : pedido.cUF;
    r.ano = respondido ? w.Ano : pedido.ano;
    r.Modelo = respondido ? w.Modelo : pedido.modelo;
    r.Serie = respondido ? w.Serie : pedido.serie;
    r.nCTIni = respondido ? w.NumeroInicial : pedido.nCTIni;
    r.nCTFin = respondido ? w.NumeroFinal : pedido.nCTFin;
    r.CNPJ = respondido ? w.CNPJ : pedido.CNPJ;
    r.dhRecbto = w.dhRecbto;
    r.nProt = w.Protocolo;
    // Returned by value, so the result does not change when the component is used for another
    // request.
    return r;
}

void TOrtaCTeDACTeRL::ImprimirINUTILIZACAO(const TCTe*) {
    TOrtaCTe& c = componente();
    // The document argument has no use here: the form describes a range of numbers, held in the
    // component.
    ImprimirINUTILIZACAO(c.InutCTe(), RespostaInutilizacao(c));
}

void TOrtaCTeDACTeRL::ImprimirINUTILIZACAOPDF(const TCTe* cte) {
    TOrtaCTe& c = componente();
    ImprimirINUTILIZACAOPDF(c.InutCTe(), RespostaInutilizacao(c), cte);
}

TOrtaCTe& TOrtaCTeDACTeRL::componente() const {
    // The callers use the reference without testing it, so a missing link has to stop them here.
    if (!m_cte)
        throw EOrtaCTeException(QStringLiteral("DACTE não está ligado a um componente CT-e."));
    return *m_cte;
}

} // namespace ortaga::fiscal::cte
