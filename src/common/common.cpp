// The common layer: text, numbers, colours, paths and text documents.
