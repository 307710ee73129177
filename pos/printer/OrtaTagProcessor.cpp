/*
 * Turns text with angle-bracket tags into output bytes. The text is scanned into a chain that
 * holds each tag's registration and closing tag, and a recursive walk copies the plain stretches
 * and puts what the handlers return in place of the tags. A block has its content decoded first,
 * over the same chain, and then handed to the block handler. Tags have to be registered before
 * decoding, because the chain looks them up as it is built. The escaping functions at the end wrap
 * outside values so that the walk copies them out as plain text.
 */
#include "OrtaTagProcessor.h"

#include <algorithm>

namespace ortaga::pos {

namespace {

// A tag found in the text: [pos, fim) with its "<" and ">".
struct Achado {
    // In "ab<n>c" the tag has pos 2 and fim 5: fim - pos is its length, and the following text
    // starts at fim.
    qsizetype pos;
    qsizetype fim;
};

// Every tag of the text in scan order. A tag is the last "<" before the first ">" that follows a "<", and
// each search starts right after the previous tag, so this one chain is what every decoding step, every
// walk to a closing tag and every block's content meet: the text is scanned once.
std::vector<Achado> acharTags(const QByteArray& t) {
    std::vector<Achado> r;
    qsizetype inicio = 0;
    for (;;) {
        const qsizetype i = t.indexOf('<', inicio);
        if (i < 0)
            break;
        const qsizetype j = t.indexOf('>', i + 1);
        if (j < 0)
            break;
        // In "a < b <n>" the search starts at the "<" in 2 and finds ">" in 8, but the tag begins
        // at the "<" in 6, so the stray one stays text. The backward search cannot fail, as the
        // "<" at i lies before j.
        r.push_back({t.lastIndexOf('<', j), j + 1});
        inicio = j + 1;
    }
    return r;
}

// Brings a name to the form used as the lookup key: " N " becomes "<n>" and "</N>" becomes "</n>".
QByteArray normalizarNome(QByteArray n) {
    n = n.trimmed().toLower();
    if (!n.startsWith('<'))
        n.prepend('<');
    if (!n.endsWith('>'))
        n.append('>');
    return n;
}

} // namespace

// The list owns the tag. Since each one sits behind a unique_ptr, the returned pointer and those
// in m_porNome stay valid when the vector grows. Changing Nome through the pointer does not update
// the index.
TOrtaTag* TOrtaTags::New(const QByteArray& nome, const QString& ajuda, bool bloco) {
    auto t = std::make_unique<TOrtaTag>();
    t->Nome = normalizarNome(nome);
    t->Ajuda = ajuda;
    t->EhBloco = bloco;
    t->Sequencia = int(m_tags.size()) + 1;
    if (!m_porNome.contains(t->Nome)) // a name registered twice is found at its first registration
        m_porNome.insert(t->Nome, t.get());
    // A duplicate still takes a place here, so Count and RetornarTags see it although a lookup
    // does not.
    m_tags.push_back(std::move(t));
    return m_tags.back().get();
}

// Only the case is adjusted: "N" without brackets is not found, although New accepts it. An
// unknown name gives nullptr.
const TOrtaTag* TOrtaTags::AcharTag(const QByteArray& nome) const {
    return m_porNome.value(nome.toLower(), nullptr);
}

const TOrtaTag* TOrtaTags::AcharTagMinusculo(const QByteArray& nome) const {
    return m_porNome.value(nome, nullptr);
}

// The tags of a text with what decoding needs of each: its lower-case text, its registration, and for an
// opening block tag the index of the first closing tag after it (-1 when none follows).
struct TOrtaTagProcessor::Cadeia {
    // The vectors are parallel: index i is the same tag in each. The offsets refer to the text
    // given to the constructor, which is not kept, so the walk must be handed that same text.
    std::vector<Achado> tags;
    std::vector<QByteArray> nomes;
    std::vector<const TOrtaTag*> registros;
    std::vector<int> fechamento;

    // Settles closings in one forward pass. In "<ad>1<ad>2</ad>3</ad>" the tags are 0 to 3, and
    // both openings get closing 2.
    Cadeia(const QByteArray& texto, const TOrtaTags& registradas) : tags(acharTags(texto)) {
        const int n = int(tags.size());
        nomes.reserve(n);
        registros.reserve(n);
        fechamento.assign(n, -1);
        // Opening blocks still waiting, by the closing tag they wait for: each is settled by the first one.
        // There are at most as many entries as registered block tags, so a short list does.
        struct Espera {
            QByteArray fecha;
            std::vector<int> abertas;
        };
        std::vector<Espera> esperando;
        for (int i = 0; i < n; ++i) {
            nomes.push_back(texto.mid(tags[i].pos, tags[i].fim - tags[i].pos).toLower());
            const QByteArray& nome = nomes.back();
            registros.push_back(registradas.AcharTagMinusculo(nome));
            // A closing tag needs no registration to end a block: "</qrcode>" is in no standard
            // list and still closes "<qrcode>".
            if (!esperando.empty() && nome.startsWith("</")) {
                for (Espera& e : esperando)
                    if (!e.abertas.empty() && e.fecha == nome) {
                        for (int aberta : e.abertas)
                            fechamento[size_t(aberta)] = i;
                        e.abertas.clear();
                        break;
                    }
            }
            if (registros[i] && registros[i]->EhBloco) {
                // For "<ad>" this is "ad>", which equals the waiting "</ad>" without its first two
                // characters, so the closing name is built only once per block tag. A tag has at
                // least "<" and ">", so the slice stays in range.
                const QByteArrayView resto = QByteArrayView(nome).sliced(1);
                auto e = std::find_if(esperando.begin(), esperando.end(), [&](const Espera& x) {
                    return QByteArrayView(x.fecha).sliced(2) == resto;
                });
                if (e == esperando.end())
                    e = esperando.insert(esperando.end(), {"</" + resto.toByteArray(), {}});
                e->abertas.push_back(i);
            }
        }
    }
};

TOrtaTagProcessor::TOrtaTagProcessor() = default;

// Content of a nested block is decoded at level 2 or deeper and reaches the handler only as part
// of the outer block's translation; reporting it here too would deliver it twice. Empty pieces are
// reported as well.
void TOrtaTagProcessor::adicionar(QByteArray& saida, QByteArrayView pedaco) {
    saida += pedaco;
    if (m_nivel <= 1 && OnAdicionarBlocoResposta)
        OnAdicionarBlocoResposta(QByteArray::fromRawData(pedaco.data(), pedaco.size()));
}

QByteArray TOrtaTagProcessor::DecodificarTagsFormatacao(const QByteArray& texto) {
    // With translation off the text comes back unchanged and no handler runs, not even the one for
    // output pieces.
    if (!TraduzirTags)
        return texto;
    const Cadeia c(texto, m_tags);
    return decodificar(texto, c, 0, int(c.tags.size()), 0, texto.size());
}

// Decodes texto[inicio, ate), whose tags are c.tags[primeira, fim).
QByteArray TOrtaTagProcessor::decodificar(const QByteArray& texto, const Cadeia& c, int primeira, int fim,
                                          qsizetype inicio, qsizetype ate) {
    // Counts in a destructor because a handler may leave by an exception: a level left raised
    // would keep later calls from reporting their pieces.
    struct Nivel {
        int& n;
        explicit Nivel(int& v) : n(v) { ++n; }
        ~Nivel() { --n; }
    } nivel(m_nivel);

    QByteArray saida;
    saida.reserve(ate - inicio + 16 * (fim - primeira));
    // Text before this offset has been output or replaced already. It moves to the end of a tag,
    // or of a whole block, together with the index of the next tag.
    qsizetype consumido = inicio;
    int i = primeira;
    while (i < fim) {
        const Achado& a = c.tags[size_t(i)];
        const QByteArray& tag = c.nomes[size_t(i)];
        const TOrtaTag* t = c.registros[size_t(i)];
        adicionar(saida, QByteArrayView(texto).sliced(consumido, a.pos - consumido));
        consumido = a.fim;
        int proxima = i + 1;
        QByteArray traducao;
        // An unregistered tag is kept as text, but in the lower case of the chain: "<Foo>" comes
        // out as "<foo>".
        if (!t) {
            traducao = tag;
        } else if (t->EhBloco) {
            // A closing tag outside this stretch does not close the block: the opening tag just vanishes.
            const int f = c.fechamento[size_t(i)];
            // In "<ad>1<ad>2</ad>3</ad>" the outer block walks tags [1, 2). For the inner opening
            // f is 2, not below fim, so it vanishes and the content decodes to "12".
            if (f >= 0 && f < fim) {
                traducao = traduzirBloco(tag, texto, c, i + 1, f, a.fim, c.tags[size_t(f)].pos);
                consumido = c.tags[size_t(f)].fim;
                // Skips the tags of the content, which the block has already handled; walking them
                // here would output them again.
                proxima = f + 1;
            }
        } else {
            traducao = TraduzirTag(tag);
        }
        adicionar(saida, traducao);
        i = proxima;
    }
    adicionar(saida, QByteArrayView(texto).sliced(consumido, ate - consumido));
    return saida;
}

// The handler fills an empty result, so a tag it leaves alone translates to nothing, as does any
// tag while IgnorarTags is set.
QByteArray TOrtaTagProcessor::TraduzirTag(const QByteArray& tag) {
    QByteArray r;
    if (tag.isEmpty() || IgnorarTags || !OnTraduzirTag)
        return r;
    OnTraduzirTag(tag, r);
    return r;
}

// Scans the content itself, for callers that have no chain. The tag is compared as given, so
// "<ignorar_tags>" has to come in lower case.
QByteArray TOrtaTagProcessor::TraduzirTagBloco(const QByteArray& tag, const QByteArray& conteudo) {
    const Cadeia c(conteudo, m_tags);
    return traduzirBloco(tag, conteudo, c, 0, int(c.tags.size()), 0, conteudo.size());
}

QByteArray TOrtaTagProcessor::traduzirBloco(const QByteArray& tag, const QByteArray& texto, const Cadeia& c,
                                            int primeira, int fim, qsizetype inicio, qsizetype ate) {
    // Starts as the undecoded content, which stays the result when no handler is set, when the
    // handler does not write to it, and when tags are being ignored.
    QByteArray r = texto.mid(inicio, ate - inicio);
    if (!tag.isEmpty() && !IgnorarTags && tag != "<ignorar_tags>") {
        // Decoding comes before the handler call, so inner tags are translated before the block
        // that holds them.
        const QByteArray decodificado = decodificar(texto, c, primeira, fim, inicio, ate);
        if (OnTraduzirTagBloco)
            OnTraduzirTagBloco(tag, decodificado, r);
    }
    return r;
}

// Names and help texts are paired by position: a help text left out in the middle shifts the later
// ones, and names beyond the list get an empty one.
void TOrtaTagProcessor::AddTags(const QList<QByteArray>& nomes, const QStringList& ajudas, bool bloco) {
    for (int i = 0; i < nomes.size(); ++i)
        m_tags.New(nomes[i], i < ajudas.size() ? ajudas[i] : QString(), bloco);
}

// With help, a block gives a line such as "<ce> - Bloco - Texto Centralizado".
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

// Calling this twice appends the whole list again, while lookups keep the first entries.
void TOrtaTagProcessor::RegistrarTagsPadrao() {
    // Opening and closing forms here are independent switches, not blocks: the text between them
    // is not gathered, and "<n>" works without "</n>".
    AddTags(
        {"<e>", "</e>", "<a>", "</a>", "<n>", "</n>", "<s>", "</s>", "<c>", "</c>", "<i>", "</i>", "</fn>"},
        {QStringLiteral("Liga Expandido"), QStringLiteral("Desliga Expandido"),
         QStringLiteral("Liga Altura Dupla"), QStringLiteral("Desliga Altura Dupla"),
         QStringLiteral("Liga Negrito"), QStringLiteral("Desliga Negrito"), QStringLiteral("Liga Sublinhado"),
         QStringLiteral("Desliga Sublinhado"), QStringLiteral("Liga Condensado"),
         QStringLiteral("Desliga Condensado"), QStringLiteral("Liga Italico"),
         QStringLiteral("Desliga Italico"), QStringLiteral("Fonte Normal")},
        false);
    // "</ae>", "</ce>" and "</ad>" have two roles: after their open block they end it and are not
    // translated; alone they are commands sent to OnTraduzirTag.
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
    // "<qrcode>" is already in the group above, so lookups find that entry and the listing shows
    // both. Either way it is a block.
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
    // traduzirBloco and OrtaEscaparTags use the literal "<ignorar_tags>", so a new name has to
    // change there too. It must stay a block, or its content would be translated.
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

// "a<b>" becomes "<ignorar_tags>a<b</ignorar_tags><ignorar_tags>></ignorar_tags>", which decodes
// back to "a<b>". The result is meant for a processor with that block registered and translation
// on; elsewhere the wrapping itself would show.
QByteArray OrtaEscaparTags(const QByteArray& valor) {
    QByteArray limpo = valor;
    for (char& c : limpo)
        if (controle((unsigned char)c))
            c = ' ';
    // A single bracket is wrapped too, because it could pair with one in the text around the
    // value.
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

// Repeats the steps of the 8-bit form on UTF-16 units; a change to the wrapping belongs in both.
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

} // namespace ortaga::pos
