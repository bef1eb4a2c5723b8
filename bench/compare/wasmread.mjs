// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors
//
// Reads each picture named on standard input (one path a line) with the
// zxing-cpp 3 reader compiled to WebAssembly and prints one JSON line per
// picture: {"file", "results": [{"format", "text"}]}. The .wasm file is
// loaded from node_modules: nothing is fetched at run time.
//
// Usage: node wasmread.mjs NODE_MODULES_DIR < list
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { pathToFileURL } from "node:url";

const modules = process.argv[2];
const reader = await import(pathToFileURL(join(modules, "zxing-wasm", "dist", "es", "reader", "index.js")).href);
const wasmBinary = readFileSync(join(modules, "zxing-wasm", "dist", "reader", "zxing_reader.wasm"));
await reader.prepareZXingModule({ overrides: { wasmBinary }, fireImmediately: true });

const lines = createInterface({ input: process.stdin });
for await (const file of lines) {
    if (!file)
        continue;
    let results = [];
    try {
        const found = await reader.readBarcodes(new Uint8Array(readFileSync(file)), { formats: [] });
        results = found.filter((r) => r.isValid).map((r) => ({ format: r.format, text: r.text }));
    } catch (error) {
        results = [];
    }
    process.stdout.write(JSON.stringify({ file, results }) + "\n");
}
