#include "Etiquetas.h"

#include "Numerador.h"
#include "RegrasConjuntos.h"

#include <cmath>

namespace ortaga::admin {

namespace {

const char* const Amostras[3][5] = {
    {"001", "BATATA", "05 UN", "R$ 10,00", "REF. 102030"},
    {"002", "MELANCIA", "10 UN", "R$ 10,00", "REF. 102030"},
    {"003", "BANANA", "10 UN", "R$ 10,00", "REF. 102030"},
};

int px(double v) {
    return static_cast<int>(std::lround(v));
}

double numero(const Consulta& c, const char* coluna) {
    return c.valor(QLatin1String(coluna)).toString().toDouble();
}

} // namespace

const QStringList& camposEtiquetaDisponiveis() {
    static const QStringList c{
        QStringLiteral("CÓDIGO"),      QStringLiteral("DESCRIÇÃO"), QStringLiteral("CÓDIGO DE BARRA"),
        QStringLiteral("REFERÊNCIA"),  QStringLiteral("PREÇO"),     QStringLiteral("PREÇO ATACADO"),
        QStringLiteral("LOCALIZAÇÃO"), QStringLiteral("UNIDADE"),   QStringLiteral("GRUPO")};
    return c;
}

bool campoCodigoBarras(const CampoEtiqueta& c) {
    return c.descricao == QStringLiteral("CÓDIGO DE BARRA");
}

Etiquetas::Etiquetas(Conexao& conexao) : m_conexao(conexao) {}

std::vector<Etiqueta> Etiquetas::lista() {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO FROM ETIQUETAS ORDER BY CODIGO"));
    c.executar();
    std::vector<int> codigos;
    while (c.proximo())
        codigos.push_back(static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))));
    std::vector<Etiqueta> r;
    for (int codigo : codigos)
        if (auto e = ler(codigo))
            r.push_back(*e);
    return r;
}

std::optional<Etiqueta> Etiquetas::ler(int codigo) {
    Consulta c(m_conexao, QStringLiteral("SELECT * FROM ETIQUETAS WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return std::nullopt;
    Etiqueta e;
    e.codigo = codigo;
    e.descricao = c.texto(QStringLiteral("DESCRICAO"));
    e.largura = numero(c, "LARGURA");
    e.altura = numero(c, "ALTURA");
    e.esquerda = numero(c, "ESQUERDA");
    e.topo = numero(c, "TOPO");
    e.espacamento = numero(c, "ESPACAMENTO");
    e.barraAltura = numero(c, "BARRA_ALTURA");
    e.barraLargura = numero(c, "BARRA_LARGURA");
    e.barraFina = numero(c, "BARRA_FINA");
    e.colunas = static_cast<int>(c.inteiro(QStringLiteral("COLUNAS")));
    e.porta = c.texto(QStringLiteral("PORTA"));
    e.modelo = c.texto(QStringLiteral("MODELO"));
    e.dpi = c.texto(QStringLiteral("DPI"));
    e.backfeed = c.texto(QStringLiteral("BACKFEED"));
    return e;
}

Etiqueta Etiquetas::nova() {
    Etiqueta e;
    e.nova = true;
    e.codigo =
        static_cast<int>(proximaChave(m_conexao, QStringLiteral("ETIQUETAS"), QStringLiteral("CODIGO")));
    return e;
}

std::vector<CampoEtiqueta> Etiquetas::campos(int etiqueta) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT * FROM ETIQUETA_CAMPOS WHERE FK_ETIQUETAS = :E ORDER BY CODIGO"));
    c.bind(QStringLiteral(":E"), etiqueta).executar();
    std::vector<CampoEtiqueta> r;
    while (c.proximo())
        r.push_back({static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                     c.texto(QStringLiteral("DESCRICAO")),
                     static_cast<int>(c.inteiro(QStringLiteral("COLUNA"))),
                     static_cast<int>(c.inteiro(QStringLiteral("LINHA"))),
                     static_cast<int>(c.inteiro(QStringLiteral("FONTES"))),
                     static_cast<int>(c.inteiro(QStringLiteral("CARACTERES")))});
    return r;
}

std::vector<CampoEtiqueta> Etiquetas::gravar(const Etiqueta& e, const std::vector<CampoEtiqueta>& campos) {
    if (campos.size() > MaximoCamposEtiqueta)
        throw Erro(QStringLiteral("Uma etiqueta tem no máximo %1 campos.").arg(MaximoCamposEtiqueta));
    const Parametros valores{{QStringLiteral(":CODIGO"), e.codigo},
                             {QStringLiteral(":DESCRICAO"), e.descricao},
                             {QStringLiteral(":LARGURA"), QString::number(e.largura, 'f', 2)},
                             {QStringLiteral(":ALTURA"), QString::number(e.altura, 'f', 2)},
                             {QStringLiteral(":ESQUERDA"), QString::number(e.esquerda, 'f', 2)},
                             {QStringLiteral(":TOPO"), QString::number(e.topo, 'f', 2)},
                             {QStringLiteral(":ESPACAMENTO"), QString::number(e.espacamento, 'f', 2)},
                             {QStringLiteral(":COLUNAS"), e.colunas},
                             {QStringLiteral(":BARRA_ALTURA"), QString::number(e.barraAltura, 'f', 2)},
                             {QStringLiteral(":BARRA_LARGURA"), QString::number(e.barraLargura, 'f', 2)},
                             {QStringLiteral(":BARRA_FINA"), QString::number(e.barraFina, 'f', 2)},
                             {QStringLiteral(":PORTA"), e.porta},
                             {QStringLiteral(":MODELO"), e.modelo},
                             {QStringLiteral(":DPI"), e.dpi},
                             {QStringLiteral(":BACKFEED"), e.backfeed}};
    Transacao t(m_conexao);
    m_conexao.executar(
        QStringLiteral("UPDATE OR INSERT INTO ETIQUETAS (CODIGO, DESCRICAO, LARGURA, ALTURA, ESQUERDA, "
                       "TOPO, ESPACAMENTO, COLUNAS, BARRA_ALTURA, BARRA_LARGURA, BARRA_FINA, PORTA, "
                       "MODELO, DPI, BACKFEED) VALUES (:CODIGO, :DESCRICAO, :LARGURA, :ALTURA, "
                       ":ESQUERDA, :TOPO, :ESPACAMENTO, :COLUNAS, :BARRA_ALTURA, :BARRA_LARGURA, "
                       ":BARRA_FINA, :PORTA, :MODELO, :DPI, :BACKFEED) MATCHING (CODIGO)"),
        valores);
    std::vector<CampoEtiqueta> r = campos;
    QStringList mantidos;
    for (CampoEtiqueta& c : r) {
        QVariant campoAtual;
        if (c.codigo == 0) {
            c.codigo = static_cast<int>(
                proximaChave(m_conexao, QStringLiteral("ETIQUETA_CAMPOS"), QStringLiteral("CODIGO")));
        } else {
            Consulta atual(m_conexao, QStringLiteral("SELECT CAMPO FROM ETIQUETA_CAMPOS WHERE CODIGO = :C"));
            atual.bind(QStringLiteral(":C"), c.codigo).executar();
            if (atual.proximo())
                campoAtual = atual.valor(0);
        }
        mantidos << QString::number(c.codigo);
        m_conexao.executar(
            QStringLiteral(
                "UPDATE OR INSERT INTO ETIQUETA_CAMPOS (CODIGO, FK_ETIQUETAS, DESCRICAO, CAMPO, COLUNA, "
                "LINHA, FONTES, CARACTERES) VALUES (:C, :E, :D, :CAMPO, :COL, :LIN, :F, :CAR) "
                "MATCHING (CODIGO)"),
            {{QStringLiteral(":C"), c.codigo},
             {QStringLiteral(":E"), e.codigo},
             {QStringLiteral(":D"), c.descricao},
             {QStringLiteral(":CAMPO"), regras::campoEtiqueta(c.descricao, campoAtual)},
             {QStringLiteral(":COL"), c.coluna},
             {QStringLiteral(":LIN"), c.linha},
             {QStringLiteral(":F"), c.fontes},
             {QStringLiteral(":CAR"), c.caracteres}});
    }
    // Codes are integers from this list, not outside text.
    m_conexao.executar(
        QStringLiteral("DELETE FROM ETIQUETA_CAMPOS WHERE FK_ETIQUETAS = :E%1")
            .arg(mantidos.isEmpty()
                     ? QString()
                     : QStringLiteral(" AND CODIGO NOT IN (%1)").arg(mantidos.join(QLatin1Char(',')))),
        {{QStringLiteral(":E"), e.codigo}});
    t.commit();
    return r;
}

std::vector<PainelPreview> montarPreview(const Etiqueta& e, const std::vector<CampoEtiqueta>& campos) {
    const int n = e.colunas <= 1 ? (e.colunas < 0 ? 0 : 1) : (e.colunas <= 3 ? e.colunas : 0);
    std::vector<PainelPreview> r;
    for (int k = 0; k < n; ++k) {
        PainelPreview p;
        const int largura = px(e.largura * 3);
        // Each panel after the first: the left margin past the previous panel's left edge and width.
        const int esquerda =
            k == 0 ? px(e.esquerda) : px(e.esquerda) + r.back().area.left() + r.back().area.width();
        p.area = QRect(esquerda, px(e.topo), largura, px(e.altura));
        p.barra.setSize(QSize(px(e.barraLargura * 40), px(e.barraAltura * 5)));
        for (int t = 0; t < 5; ++t) {
            p.textos[t].texto = QString::fromUtf8(Amostras[k][t]);
            p.textos[t].visivel = k == 0; // the first panel shows its samples at their design places
        }
        for (size_t f = 0; f < campos.size() && f < 5; ++f) {
            const CampoEtiqueta& c = campos[f];
            const QPoint pos(c.coluna * 5, c.linha * 5);
            if (campoCodigoBarras(c)) {
                p.barraVisivel = true;
                p.barra.moveTopLeft(pos);
            } else {
                p.textos[f].posicao = pos;
                p.textos[f].fonte = c.fontes * 5;
                p.textos[f].visivel = true;
            }
        }
        r.push_back(p);
    }
    return r;
}

void imprimirTeste(etiqueta::OrtaETQ& impressora, const Etiqueta& e, const std::vector<CampoEtiqueta>& campos,
                   const QString& copias) {
    using namespace etiqueta;
    impressora.Desativar();
    impressora.DPI = dpiDeNome(e.dpi);
    impressora.Modelo = modeloDeNome(e.modelo);
    impressora.BackFeed = backFeedDeNome(e.backfeed);
    impressora.Porta = e.porta;
    impressora.LimparMemoria = true;
    impressora.Temperatura = 15;
    impressora.Velocidade = -1;
    impressora.Unidade = TUnidade::etqMilimetros;
    impressora.Esquerda = e.esquerda;
    impressora.Topo = e.topo;
    impressora.Altura = e.altura;
    impressora.Ativar();
    const bool ppl = impressora.Modelo == TModelo::etqPpla || impressora.Modelo == TModelo::etqPplb;
    const auto paineis = montarPreview(e, campos);
    for (size_t k = 0; k < paineis.size(); ++k) {
        const double deslocamento = static_cast<double>(k) * e.largura;
        for (size_t f = 0; f < campos.size() && f < 5; ++f) {
            const CampoEtiqueta& c = campos[f];
            if (campoCodigoBarras(c)) {
                if (paineis[k].barraVisivel)
                    impressora.ImprimirBarrasEAN13(TOrientacao::orNormal, e.barraLargura, e.barraFina,
                                                   e.barraAltura, c.linha, c.coluna + deslocamento,
                                                   k == 0 ? QStringLiteral("9788543105932")
                                                          : QStringLiteral("9788543105933"));
                continue;
            }
            // PPLA/PPLB take a font number from the second text on (2 when the font is not a number).
            QString fonte = QString::number(c.fontes);
            if (ppl && f > 0) {
                bool ok = false;
                fonte.toInt(&ok);
                if (!ok)
                    fonte = QStringLiteral("2");
            }
            impressora.ImprimirTexto(TOrientacao::orNormal, fonte, 1, 1, c.linha, c.coluna + deslocamento,
                                     paineis[k].textos[f].texto);
        }
    }
    bool ok = false;
    const int n = copias.trimmed().toInt(&ok);
    impressora.Imprimir(ok ? n : 1);
    impressora.Desativar();
}

} // namespace ortaga::admin
