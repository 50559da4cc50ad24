// Serves the web build on localhost for a browser: node tests/web/serve.mjs build-web/web
import path from "node:path";

import { serve } from "./lib.mjs";

process.env.WEB_PORT = process.env.WEB_PORT || "8080";
const server = await serve(path.resolve(process.argv[2] || "build-web/web"));
console.log(`¿Qué haría Tito? at ${server.url}/  (Ctrl+C ends)`);
