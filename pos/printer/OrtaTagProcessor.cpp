#include "OrtaTagProcessor.h"

namespace {

struct Achado {
    qsizetype pos = -1;
    QByteArray tag;
    bool ok() const { return pos >= 0; }
};

// Next "<...>" from `inicio`: the tag starts at the last "<" before the first ">" that follows a "<".
Achado acharTag(const QByteArray& t, qsizetype inicio) {
    Achado a;
    const qsizetype i = t.indexOf('<', inicio);
    if (i < 0)
        return a;
    const qsizetype j = t.indexOf('>', i + 1);
    if (j < 0)
        return a;
    const qsizetype k = t.lastIndexOf('<', j);
    a.pos = k;
    a.tag = t.mid(k, j - k + 1).toLower();
    return a;
}

QByteArray normalizarNome(QByteArray n) {
    n = n.trimmed().toLower();
    if (!n.startsWith('<'))
        n.prepend('<');
    if (!n.endsWith('>'))
        n.append('>');
    return n;
}

} // namespace

TOrtaTag* TOrtaTags::New(const QByteArray& nome, const QString& ajuda, bool bloco) {
    auto t = std::make_unique<TOrtaTag>();
    t->Nome = normalizarNome(nome);
    t->Ajuda = ajuda;
    t->EhBloco = bloco;
    t->Sequencia = int(m_tags.size()) + 1;
    m_tags.push_back(std::move(t));
    return m_tags.back().get();
}

const TOrtaTag* TOrtaTags::AcharTag(const QByteArray& nome) const {
    const QByteArray n = nome.toLower();
    for (const auto& t : m_tags)
        if (t->Nome == n)
            return t.get();
    return nullptr;
}

TOrtaTagProcessor::TOrtaTagProcessor() = default;

void TOrtaTagProcessor::adicionar(QByteArray& saida, const QByteArray& pedaco) {
    saida += pedaco;
    if (m_nivel <= 1 && OnAdicionarBlocoResposta)
        OnAdicionarBlocoResposta(pedaco);
}

QByteArray TOrtaTagProcessor::DecodificarTagsFormatacao(const QByteArray& texto) {
    if (!TraduzirTags)
        return texto;
    struct Nivel {
        int& n;
        explicit Nivel(int& v) : n(v) { ++n; }
        ~Nivel() { --n; }
    } nivel(m_nivel);

    QByteArray saida;
    qsizetype consumido = 0;
    Achado a = acharTag(texto, 0);
    while (a.ok()) {
        adicionar(saida, texto.mid(consumido, a.pos - consumido));
        qsizetype fim = a.pos + a.tag.size();
        QByteArray traducao;
        const TOrtaTag* t = m_tags.AcharTag(a.tag);
        if (!t) {
            traducao = a.tag;
        } else if (t->EhBloco) {
            const QByteArray fecha = "</" + a.tag.mid(1);
            Achado b = acharTag(texto, fim);
            while (b.ok() && b.tag != fecha)
                b = acharTag(texto, b.pos + b.tag.size());
            if (b.ok()) {
                traducao = TraduzirTagBloco(a.tag, texto.mid(fim, b.pos - fim));
                fim = b.pos + b.tag.size();
            }
        } else {
            traducao = TraduzirTag(a.tag);
        }
        adicionar(saida, traducao);
        consumido = fim;
        a = acharTag(texto, fim);
    }
    adicionar(saida, texto.mid(consumido));
    return saida;
}

QByteArray TOrtaTagProcessor::TraduzirTag(const QByteArray& tag) {
    QByteArray r;
    if (tag.isEmpty() || IgnorarTags || !OnTraduzirTag)
        return r;
    OnTraduzirTag(tag, r);
    return r;
}

QByteArray TOrtaTagProcessor::TraduzirTagBloco(const QByteArray& tag, const QByteArray& conteudo) {
    QByteArray r = conteudo;
    if (!tag.isEmpty() && !IgnorarTags && tag != "<ignorar_tags>") {
        const QByteArray decodificado = DecodificarTagsFormatacao(conteudo);
        if (OnTraduzirTagBloco)
            OnTraduzirTagBloco(tag, decodificado, r);
    }
    return r;
}

void TOrtaTagProcessor::AddTags(const QList<QByteArray>& nomes, const QStringList& ajudas, bool bloco) {
    for (int i = 0; i < nomes.size(); ++i)
        m_tags.New(nomes[i], i < ajudas.size() ? ajudas[i] : QString(), bloco);
}

void TOrtaTagProcessor::RetornarTags(QStringList& lista, bool incluiAjuda) const {
    lista.clear();
    for (int i = 0; i < m_tags.Count(); ++i) {
        const TOrtaTag& t = m_tags.at(i);
        QString linha = QString::fromLatin1(t.Nome);
        if (incluiAjuda) {
            if (t.EhBloco)
                linha += QStringLiteral(" - Bloco");
            linha += QStringLiteral(" - ") + t.Ajuda;
        }
        lista << linha;
    }
}

void TOrtaTagProcessor::RegistrarTagsPadrao() {
    AddTags(
        {"<e>", "</e>", "<a>", "</a>", "<n>", "</n>", "<s>", "</s>", "<c>", "</c>", "<i>", "</i>", "</fn>"},
        {QStringLiteral("Liga Expandido"), QStringLiteral("Desliga Expandido"),
         QStringLiteral("Liga Altura Dupla"), QStringLiteral("Desliga Altura Dupla"),
         QStringLiteral("Liga Negrito"), QStringLiteral("Desliga Negrito"), QStringLiteral("Liga Sublinhado"),
         QStringLiteral("Desliga Sublinhado"), QStringLiteral("Liga Condensado"),
         QStringLiteral("Desliga Condensado"), QStringLiteral("Liga Italico"),
         QStringLiteral("Desliga Italico"), QStringLiteral("Fonte Normal")},
        false);
    AddTags({"</fa>", "</fb>", "<in>", "</in>", "</ae>", "</ce>", "</ad>"},
            {QStringLiteral("Liga Fonte Tipo A (normal)"), QStringLiteral("Liga Fonte Tipo B (condensada)"),
             QStringLiteral("Liga Fonte Invertida (Fundo Preto)"), QStringLiteral("Desliga Fonte Invertida"),
             QStringLiteral("Liga Alinhamento a Esquerda"), QStringLiteral("Liga Alinhamento ao Centro"),
             QStringLiteral("Liga Alinhamento a Direita")},
            false);
    AddTags({"</linha_simples>", "</linha_dupla>", "</pular_linhas>"},
            {QStringLiteral("Imprime Linha Simples"), QStringLiteral("Imprime Linha Dupla"),
             QStringLiteral("Pula N Linhas de acordo com propriedade do componente")},
            false);
    AddTags({"</logo>", "</corte>", "</corte_parcial>", "</corte_total>", "</abre_gaveta>", "</beep>",
             "</zera>", "</lf>", "</cr>", "</reset>"},
            {QStringLiteral("Imprime Logotipo já gravado na Impressora (use utilitário do fabricante)"),
             QStringLiteral("Efetua Corte, conforme configuração de \"TipoCorte\""),
             QStringLiteral("Efetua Corte Parcial no Papel (não disponivel em alguns modelos)"),
             QStringLiteral("Efetua Corte Total no papel"),
             QStringLiteral("Aciona a abertura da Gaveta de Dinheiro"),
             QStringLiteral("Emite um Beep na Impressora (não disponivel em alguns modelos)"),
             QStringLiteral("Reseta as configurações de Fonte Alinhamento.<LF>Ajusta Página de Código e "
                            "Espaço entre Linhas"),
             QStringLiteral("Pula para a própxima linha"), QStringLiteral("Retorna para o Inicio da Linha"),
             QStringLiteral("Reseta as configurações de Fonte Alinhamento")},
            false);
    AddTags({"<ad>", "<ae>", "<ce>"},
            {QStringLiteral("Texto Alinhado a Direita"), QStringLiteral("Texto Alinhado a Esquerda"),
             QStringLiteral("Texto Centralizado")},
            true);
    AddTags({"<ean8>", "<ean13>", "<std>", "<inter>", "<code11>", "<code39>", "<code93>", "<code128>",
             "<upca>", "<upce>", "<codabar>", "<msi>", "<code128a>", "<code128b>", "<code128c>", "<qrcode>"},
            {QStringLiteral("Cod.Barras EAN8 - 7 numeros e 1 dig.verificador"),
             QStringLiteral("Cod.Barras EAN13 - 12 numeros e 1 dig.verificador"),
             QStringLiteral("Cod.Barras \"Standard 2 of 5\" - apenas números, tamanho livre"),
             QStringLiteral("Cod.Barras \"Interleaved 2 of 5\" - apenas números, tamanho PAR"),
             QStringLiteral("Cod.Barras Code11 - apenas números, tamanho livre"),
             QStringLiteral("Cod.Barras Code39 - Aceita: 0..9,A..Z, ,$,%,*,+,-,.,/, tamanho livre"),
             QStringLiteral("Cod.Barras Code93 - Aceita: 0..9,A..Z,-,., ,$,/,+,%, tamanho livre"),
             QStringLiteral("Cod.Barras Code128 - Todos os caracteres ASCII, tamanho livre"),
             QStringLiteral("Cod.Barras UPCA - 11 numeros e 1 dig.verificador"),
             QStringLiteral("Cod.Barras UPCE - 11 numeros e 1 dig.verificador"),
             QStringLiteral("Cod.Barras CodaBar - Aceita: 0..9,A..D,a..d,$,+,-,.,/,:, tamanho livre"),
             QStringLiteral("Cod.Barra MSI - Apenas números, 1 dígito verificador"),
             QStringLiteral("Cod.Barras Code128 - Subtipo A"),
             QStringLiteral("Cod.Barras Code128 - Subtipo B (padrão) = <code128>"),
             QStringLiteral("Cod.Barras Code128 - Subtipo C (informar valores em BCD)"),
             QStringLiteral("Cod.Barras QrCode")},
            true);
    AddTags({"<abre_gaveta>", "<barra_mostrar>", "<barra_largura>", "<barra_altura>", "<qrcode>",
             "<qrcode_tipo>", "<qrcode_largura>", "<qrcode_error>", "<bmp>"},
            {QStringLiteral("Abertura de Gaveta Específica (1 ou 2)"),
             QStringLiteral("Configura se deve exibir conteudo abaixo do Cod.Barras: 0-NAO; 1-SIM"),
             QStringLiteral("Configura a Largura das Barras do Cod.Barras: 0 a 5. (0=default)"),
             QStringLiteral("Configura a Altura do Cod.Barras: 0 a 255. (0=default)"),
             QStringLiteral("Imprime QRCode de acordo com \"ConfigQRCode\""),
             QStringLiteral("Configura o Tipo de QRCode: 1,2"),
             QStringLiteral("Configura a Largura do QRCode: 1 a 16"),
             QStringLiteral("Configura o Error Level do QRCode: 0 a 3"),
             QStringLiteral(
                 "Imprime Imagem BMP monocromática. Conteúdo pode ser: Path da Imagem, Stream em Base64 ou "
                 "AscII Art (0 e 1)")},
            true);
    AddTags({"<mp>", "</mp>", "</mp_imprimir>"},
            {QStringLiteral("Liga Modo de Impressão em Página (em memória)"),
             QStringLiteral("Desliga Modo de Impressão Página (em memória)"),
             QStringLiteral("Comanda a Impressão da Página na memória")},
            false);
    AddTags(
        {"<mp_direcao>", "<mp_esquerda>", "<mp_topo>", "<mp_largura>", "<mp_altura>", "<mp_espaco>"},
        {QStringLiteral("Direção Texto no Modo Página: 0-Esquerda/Direta, 1-Topo/Baixo, 2-Direita/Esquerda, "
                        "3-Baixo/Topo"),
         QStringLiteral("Posição Inicial Horizontal Modo Página (Esquerda)"),
         QStringLiteral("Posição Inicial Vertical Modo Página (Topo)"),
         QStringLiteral("Largura da Região no Modo Página"),
         QStringLiteral("Altura da Região no Modo Página"),
         QStringLiteral("Espaço entre Linhas na Região no Modo Página")},
        true);
    AddTags({"</mp_configurar>"},
            {QStringLiteral("Envia a configuração de Coordenadas da Região e direção do Modo Página")},
            false);
    AddTags({"<mp_pos>", "<logo_imprimir>", "<logo_kc1>", "<logo_kc2>", "<logo_fatorx>", "<logo_fatory>",
             "<ignorar_tags>"},
            {QStringLiteral("Define Posição X,Y no Modo Página"),
             QStringLiteral("Configura a Impressão ou não do Logo Tipo: 0-NÃO, 1-SIM (default = 1)"),
             QStringLiteral("Configura a posição KC1 do Logo a ser impresso. Ex: 0=48"),
             QStringLiteral("Configura a posição KC2 do Logo a ser impresso. Ex: 1=49"),
             QStringLiteral("Configura o aumento Horizonal do Logo, de 1 a 4"),
             QStringLiteral("Configura o aumento Vertical do Logo, de 1 a 4"),
             QStringLiteral("Ignora todas as Tags contidas no Bloco")},
            true);
}

namespace {
// Control bytes of outside text would reach the printer as commands (ESC p opens the drawer): they print as
// spaces. Line breaks and tabs stay.
bool controle(unsigned c) {
    return (c < 32 && c != '\n' && c != '\r' && c != '\t') || c == 127;
}
} // namespace

QByteArray OrtaEscaparTags(const QByteArray& valor) {
    QByteArray limpo = valor;
    for (char& c : limpo)
        if (controle((unsigned char)c))
            c = ' ';
    if (!limpo.contains('<') && !limpo.contains('>'))
        return limpo;
    // Inside an "ignorar_tags" block nothing is translated; each ">" of the value is put in a block of its
    // own, so no "<" of the value can pair with it to form a tag, not even the closing tag of a block
    // that encloses the value (blocks are closed by the first matching closing tag the scanner meets).
    QByteArray r = "<ignorar_tags>";
    for (char c : limpo) {
        if (c == '>')
            r += "</ignorar_tags><ignorar_tags>";
        r += c;
    }
    r += "</ignorar_tags>";
    return r;
}

QString OrtaEscaparTags(const QString& valor) {
    QString limpo = valor;
    for (QChar& c : limpo)
        if (controle(c.unicode()))
            c = QLatin1Char(' ');
    if (!limpo.contains(QLatin1Char('<')) && !limpo.contains(QLatin1Char('>')))
        return limpo;
    QString r = QStringLiteral("<ignorar_tags>");
    for (QChar c : limpo) {
        if (c == QLatin1Char('>'))
            r += QStringLiteral("</ignorar_tags><ignorar_tags>");
        r += c;
    }
    r += QStringLiteral("</ignorar_tags>");
    return r;
}
